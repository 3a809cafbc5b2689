// SPDX-License-Identifier: MIT
#pragma once

#include "core/clock.h"
#include "core/reporter.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <atomic>
#include <optional>

class QIODevice;

namespace zentrik {

// The status bar and the message dialog on a terminal: every text the
// operations write into status panel 1 or the dialog becomes a line on
// `out` as it is written. Each working notice of the dialog ("Flash Program
// Memory Programming !") starts a phase; the progress the phase reports is
// shown with the phase's name, its percentage and the seconds it has taken,
// and a phase that ran to its last item ends at 100 %. Once `mute` is raised
// the command is being torn down and nothing more is shown. Advice names the
// command line's options and commands, not the window's menus and buttons.
class TerminalReporter final : public Reporter
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::TerminalReporter)

public:
    enum class Style {
        LinesAndBar,     // a terminal: the phase's line redrawn as it moves
        LinesAndPhases,  // a dumb terminal: a line when each phase ends, no control sequences
        Lines,           // a pipe or a file: the lines only
        Silent,          // --quiet: nothing
    };

    // The style for stderr: `terminal` when it is one, `term` the TERM it names.
    static Style styleFor(bool quiet, bool terminal, const QByteArray &term);

    // `clock` times the phases; null for the system's steady clock.
    TerminalReporter(QIODevice &out, Style style, const std::atomic<bool> &mute, const Clock *clock = nullptr);

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override;
    void hideProgress() override;
    void closeMessage() override;
    QString advice(Advice what, const QString &windowText) const override;

    // A line of the tool's own, shown (unless silent) like the operations' lines.
    void print(const QString &line);
    // The tool's own failure reasons, shown in every style.
    void printAlways(const QString &text);
    // The text a failed command ended with: already shown, except when silent.
    void printFinal(const QString &text);
    // Ends the phase in work; the operation is over.
    void finish();
    // Once `flag` is raised, `notice` is shown (in every style) with the next
    // text or progress the operation reports, so a request to end later is
    // answered at once.
    void announceEnd(const std::atomic<bool> &flag, const QString &notice);

    QString panel(StatusPanel panel) const { return m_panels.at(static_cast<int>(panel) - 1); }
    // Every line, in order, whatever the style.
    const QStringList &lines() const { return m_lines; }

    // A phase's progress line: "Flash Program Memory Programming !  [####----]  50%  1.2 s".
    static QString progressLine(const QString &phase, double fraction, double seconds);

private:
    // One working notice and the progress reported under it.
    struct Phase
    {
        QString name;
        double start = 0;
        std::optional<double> fraction;  // from 0 to 1; none until the first progress
        bool told = false;               // its line shows the progress as it stands
    };

    void noticeEnd();
    void addText(const QString &text, bool always);
    void emitLine(const QString &line, bool always);
    void show(const QString &line);
    void startPhase(const QString &text);
    void tellPhase();
    void endPhase();
    QString phaseLine() const;
    void drawOpenLine(const QString &text);
    void endOpenLine();
    void write(const QString &text);

    SteadyClock m_steadyClock;
    const Clock &m_clock;
    QIODevice &m_out;
    Style m_style;
    const std::atomic<bool> &m_mute;
    std::optional<Phase> m_phase;
    bool m_namingPhase = false;  // the next line shown is the phase's name
    std::array<QString, 5> m_panels;
    QStringList m_lines;
    bool m_lastLineShown = false;  // whether the last of m_lines was written out
    // A terminal's last line, not yet ended, that redraws may replace; empty
    // when the cursor stands at the start of a line.
    QString m_openLine;
    const std::atomic<bool> *m_endFlag = nullptr;
    QString m_endNotice;  // emptied once shown
};

}
