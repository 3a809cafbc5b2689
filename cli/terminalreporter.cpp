// SPDX-License-Identifier: MIT
#include "cli/terminalreporter.h"

#include "cli/progressbar.h"

#include <QIODevice>

namespace zentrik {

namespace {

constexpr int kBarCells = 40;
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

TerminalReporter::TerminalReporter(QIODevice &out, Style style, const std::atomic<bool> &mute)
    : m_out(out)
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
    m_dialog.showMessage(mode, text);
    if (mode == MessageMode::Message)
        m_lastMessage = text;
    addText(text, false);
    drawBar();
}

void TerminalReporter::showProgress(double minimum, double value, double maximum)
{
    noticeEnd();
    if (m_mute.load())
        return;
    m_dialog.showProgress(minimum, value, maximum);
    drawBar();
}

void TerminalReporter::hideProgress()
{
    if (m_mute.load())
        return;
    m_dialog.hideProgress();
    drawBar();
}

void TerminalReporter::closeMessage()
{
    if (m_mute.load())
        return;
    m_dialog.closeMessage();
    drawBar();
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
    eraseBar();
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
    eraseBar();
    write(line + QLatin1Char('\n'));
    drawBar();
}

void TerminalReporter::drawBar()
{
    if (m_style != Style::LinesAndBar)
        return;
    if (!m_dialog.shown() || !m_dialog.barVisible()) {
        eraseBar();
        return;
    }
    const QString bar = progressBarText(m_dialog.barMinimum(), m_dialog.barValue(), m_dialog.barMaximum(), kBarCells);
    // Redraw only what changed: a run of 4,096 words moves the bar 100 times.
    if (bar == m_drawnBar)
        return;
    write(QLatin1String(kClearLine) + bar);
    m_drawnBar = bar;
}

void TerminalReporter::eraseBar()
{
    if (m_drawnBar.isEmpty())
        return;
    write(QLatin1String(kClearLine));
    m_drawnBar.clear();
}

void TerminalReporter::write(const QString &text)
{
    m_out.write(text.toUtf8());
}

}
