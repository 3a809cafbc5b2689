// SPDX-License-Identifier: MIT
#include "cli/terminalreporter.h"

#include "cli/progressbar.h"

#include <QIODevice>

#include <algorithm>

namespace zentrik {

namespace {

// Room for the phase's name and the time on an 80-column line.
constexpr int kBarCells = 20;
// Back to the start of the line and clear it.
constexpr const char *kClearLine = "\r\x1b[K";

// The dialog's texts break lines with CR LF; the last line break ends the text.
QStringList splitLines(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    return plain.isEmpty() ? QStringList() : plain.split(QLatin1Char('\n'));
}

}

// A terminal that cannot take control sequences (TERM=dumb, or none named)
// gets each phase's progress as a plain line.
TerminalReporter::Style TerminalReporter::styleFor(bool quiet, bool terminal, const QByteArray &term)
{
    if (quiet)
        return Style::Silent;
    if (!terminal)
        return Style::Lines;
    return term.isEmpty() || term == "dumb" ? Style::LinesAndPhases : Style::LinesAndBar;
}

TerminalReporter::TerminalReporter(QIODevice &out, Style style, const std::atomic<bool> &mute, const Clock *clock)
    : m_clock(clock ? *clock : m_steadyClock)
    , m_out(out)
    , m_style(style)
    , m_mute(mute)
{
}

void TerminalReporter::setStatusText(StatusPanel panel, const QString &text)
{
    noticeEnd();
    if (m_mute.load())
        return;
    m_panels.at(static_cast<int>(panel) - 1) = text;
    if (panel == StatusPanel::Messages)
        addText(text, false);
}

void TerminalReporter::showMessage(MessageMode mode, const QString &text)
{
    noticeEnd();
    if (m_mute.load())
        return;
    endPhase();
    if (mode == MessageMode::Working)
        startPhase(text);
    addText(text, false);
    m_namingPhase = false;
}

void TerminalReporter::showProgress(double minimum, double value, double maximum)
{
    noticeEnd();
    // Progress before a phase's notice only sets the window's bar up.
    if (m_mute.load() || !m_phase)
        return;
    const double span = maximum - minimum;
    m_phase->fraction = span > 0 ? std::clamp((value - minimum) / span, 0.0, 1.0) : 1.0;
    m_phase->told = false;
    if (m_style == Style::LinesAndBar)
        drawOpenLine(phaseLine());
}

void TerminalReporter::hideProgress()
{
    if (m_mute.load())
        return;
    endPhase();
}

void TerminalReporter::closeMessage()
{
    if (m_mute.load())
        return;
    endPhase();
}

QString TerminalReporter::advice(Advice what, const QString &windowText) const
{
    switch (what) {
    case Advice::CheckConnection:
        return tr("PCとライタの接続を確認後、--port でライタのポートを指定して下さい。");
    case Advice::EraseProtectedChip:
        return tr("チップイレース（zentrik-cli erase）を実行してください。");
    case Advice::EraseNewChip:
        return tr("購入直後のデバイスを使用する場合は、チップイレース（zentrik-cli erase）を実行してください。");
    }
    return windowText;
}

QString TerminalReporter::progressLine(const QString &phase, double fraction, double seconds)
{
    return tr("%1  %2  %3 秒").arg(phase, progressBarText(0, fraction, 1, kBarCells)).arg(seconds, 0, 'f', 1);
}

void TerminalReporter::print(const QString &line)
{
    emitLine(line, false);
}

void TerminalReporter::printAlways(const QString &text)
{
    addText(text, true);
}

void TerminalReporter::printFinal(const QString &text)
{
    if (m_style == Style::Silent && !text.isEmpty())
        write(splitLines(text).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TerminalReporter::finish()
{
    endPhase();
}

void TerminalReporter::announceEnd(const std::atomic<bool> &flag, const QString &notice)
{
    m_endFlag = &flag;
    m_endNotice = notice;
}

void TerminalReporter::noticeEnd()
{
    if (m_endFlag && !m_endNotice.isEmpty() && m_endFlag->load() && !m_mute.load()) {
        printAlways(m_endNotice);
        m_endNotice.clear();
    }
}

void TerminalReporter::addText(const QString &text, bool always)
{
    for (const QString &line : splitLines(text)) {
        // The dialog often repeats what the status bar has just said. Under
        // --quiet the first saying was kept back, so a failure reason repeated
        // as the tool's own is shown now, though not logged twice.
        if (!m_lines.isEmpty() && m_lines.last() == line) {
            if (always && !m_lastLineShown)
                show(line);
            continue;
        }
        emitLine(line, always);
    }
}

void TerminalReporter::emitLine(const QString &line, bool always)
{
    m_lines << line;
    m_lastLineShown = m_style != Style::Silent || always;
    if (m_lastLineShown)
        show(line);
}

void TerminalReporter::show(const QString &line)
{
    m_lastLineShown = true;
    // On a terminal the phase's name stays open, for its progress to follow on the same line.
    if (m_style == Style::LinesAndBar && m_namingPhase && line == m_phase->name) {
        endOpenLine();
        drawOpenLine(line);
        return;
    }
    // A line during the phase comes after the phase's progress as it stands,
    // so the screen reads in the order things happened.
    tellPhase();
    endOpenLine();
    write(line + QLatin1Char('\n'));
}

void TerminalReporter::startPhase(const QString &text)
{
    m_phase = Phase{splitLines(text).value(0), m_clock.now(), std::nullopt};
    m_namingPhase = true;
}

// The phase's progress as a line of its own, once for each stretch of it:
// where it stopped, 100 % for a phase that reached its last item.
void TerminalReporter::tellPhase()
{
    if (!m_phase || !m_phase->fraction || m_phase->told)
        return;
    m_phase->told = true;
    if (m_style == Style::LinesAndBar) {
        drawOpenLine(phaseLine());
        endOpenLine();
    } else if (m_style == Style::LinesAndPhases) {
        write(phaseLine() + QLatin1Char('\n'));
    }
}

void TerminalReporter::endPhase()
{
    tellPhase();
    m_phase.reset();
    m_namingPhase = false;
    endOpenLine();
}

QString TerminalReporter::phaseLine() const
{
    return progressLine(m_phase->name, m_phase->fraction.value_or(0), m_clock.now() - m_phase->start);
}

// Redraws only what changed: a run of 4,096 words reports 4,096 times.
void TerminalReporter::drawOpenLine(const QString &text)
{
    if (text == m_openLine)
        return;
    write((m_openLine.isEmpty() ? QString() : QLatin1String(kClearLine)) + text);
    m_openLine = text;
}

void TerminalReporter::endOpenLine()
{
    if (m_openLine.isEmpty())
        return;
    write(QStringLiteral("\n"));
    m_openLine.clear();
}

void TerminalReporter::write(const QString &text)
{
    m_out.write(text.toUtf8());
}

}
