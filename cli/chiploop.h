// SPDX-License-Identifier: MIT
#pragma once

#include "cli/cliresult.h"
#include "cli/exitstatus.h"
#include "cli/socketprobe.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace zentrik {

class TerminalReporter;

// How the command ended on one chip: its status and the dialog's last result
// or failure for it.
struct ChipEnding
{
    ExitStatus status = ExitStatus::Success;
    QString message;
};

// Chip after chip on one writer: the command runs on the chip in the socket,
// a line tells its result and the running tally, and the loop waits for the
// chip to be taken out and the next one put in. It ends after `count` chips
// (0: no limit), when `end` is raised (Ctrl-C, once the chip in work is
// done), when the writer stops answering, or after a chip that failed for a
// reason no other chip can mend (the file, the tool, a stop).
class ChipLoop
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ChipLoop)

public:
    ChipLoop(SocketProbe &probe, TerminalReporter &reporter, const std::atomic<bool> &end, int count);

    // Told whenever the loop starts waiting for a chip to go in (Chip) or out (Empty).
    void setWaitHook(std::function<void(SocketState wanted)> hook) { m_waitHook = std::move(hook); }
    // Told of each chip as it ends (its line shown), before the loop waits for it to be taken out.
    void setChipHook(std::function<void(const ChipResult &chip)> hook) { m_chipHook = std::move(hook); }

    // `runChip` runs the command once; every chip is appended to `chips`.
    // The result is the most serious of the chips' statuses and the loop's own end.
    ExitStatus run(const std::function<ChipEnding()> &runChip, QList<ChipResult> &chips);
    // Why the last run ended when the writer could not go on (its port would
    // not open, it fell silent) and that end is the run's result: the look's
    // own failure, naming the port, then the loop's line. Empty otherwise.
    const QString &endReason() const { return m_endReason; }

    // "good 3 / failed 1", as the tally reads.
    static QString tally(const QList<ChipResult> &chips);
    // Shown when Ctrl-C comes while a chip is in work.
    static QString endNotice();

private:
    enum class Wait { Reached, Ended, NoPort, NoWriter };
    Wait waitFor(SocketState wanted, const QString &prompt);
    QString chipLine(const ChipResult &chip, const QList<ChipResult> &chips) const;

    SocketProbe &m_probe;
    TerminalReporter &m_reporter;
    const std::atomic<bool> &m_end;
    int m_count;
    std::function<void(SocketState)> m_waitHook;
    std::function<void(const ChipResult &)> m_chipHook;
    QString m_endReason;
};

}
