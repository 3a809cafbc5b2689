// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"
#include "ops/messagedialogmodel.h"

#include <QStringList>

#include <array>
#include <atomic>

class QIODevice;

namespace zentrik {

// The status bar and the message dialog on a terminal: every text the
// operations write into status panel 1 or the dialog becomes a line on
// `out` as it is written, and while the dialog shows its bar a progress
// line is kept under them. The bar follows the dialog's own rules (the
// MessageDialogModel decides when it shows). Once `mute` is raised the
// command is being torn down and nothing more is shown.
class TerminalReporter final : public Reporter
{
public:
    enum class Style {
        LinesAndBar,  // a terminal
        Lines,        // a pipe or a file: the lines only
        Silent,       // --quiet: nothing
    };

    TerminalReporter(QIODevice &out, Style style, const std::atomic<bool> &mute);

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override;
    void hideProgress() override;
    void closeMessage() override;

    // A line of the tool's own, shown (unless silent) like the operations' lines.
    void print(const QString &line);
    // The tool's own failure reasons, shown in every style.
    void printAlways(const QString &text);
    // The text a failed command ended with: already shown, except when silent.
    void printFinal(const QString &text);
    // Removes the bar; the operation is over.
    void finish();
    // Once `flag` is raised, `notice` is shown (in every style) with the next
    // text or progress the operation reports, so a request to end later is
    // answered at once.
    void announceEnd(const std::atomic<bool> &flag, const QString &notice);

    QString panel(StatusPanel panel) const { return m_panels.at(static_cast<int>(panel) - 1); }
    // The last result or failure the dialog showed with its OK button.
    QString lastMessage() const { return m_lastMessage; }
    // The next chip starts with no result of its own yet.
    void forgetMessage() { m_lastMessage.clear(); }
    // Every line, in order, whatever the style.
    const QStringList &lines() const { return m_lines; }

private:
    void noticeEnd();
    void addText(const QString &text, bool always);
    void emitLine(const QString &line, bool always);
    void show(const QString &line);
    void drawBar();
    void eraseBar();
    void write(const QString &text);

    MessageDialogModel m_dialog;
    QIODevice &m_out;
    Style m_style;
    const std::atomic<bool> &m_mute;
    std::array<QString, 5> m_panels;
    QString m_lastMessage;
    QStringList m_lines;
    bool m_lastLineShown = false;  // whether the last of m_lines was written out
    QString m_drawnBar;  // what the bar line shows now; empty when there is none
    const std::atomic<bool> *m_endFlag = nullptr;
    QString m_endNotice;  // emptied once shown
};

}
