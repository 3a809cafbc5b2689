// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"

#include <QJsonObject>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace zentrik {

// One writer of a production run: the command line's session for its port,
// chip after chip, in a thread of its own. Everything it has to tell leaves
// it as a signal, emitted on its own thread: connect them queued, so the
// receiver only ever sees the state on its own thread.
class WriterWorker final : public QThread
{
    Q_OBJECT

public:
    explicit WriterWorker(CliOptions options, QObject *parent = nullptr);

    // Ends the run once the chip in work is done (a waiting loop ends at once).
    void endAfterChip() { m_end.store(true); }
    // Stops the chip in work as 中止 does.
    void stopNow();

signals:
    // The loop waits for a chip to be put in (true) or taken out (false).
    void waiting(bool chipWanted);
    // The session's events as --events tells them: "phase", "progress" and "message".
    void eventArrived(const QJsonObject &event);
    // A chip ended: its ledger record, and the last result or failure the
    // dialog showed for it.
    void chipEnded(const QJsonObject &record, const QString &message);
    // The session is over: its exit status, and the lines it showed after its last chip.
    void ended(int status, const QString &error, const QStringList &lastLines);

private:
    void run() override;

    const CliOptions m_options;
    std::atomic<bool> m_end{false};
    std::atomic<bool> m_stop{false};
};

}
