// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zentrik::test {

// A zentrik-sim serving a pseudo-terminal for as long as this object lives.
class SimProcess
{
public:
    // Starts `program` with `arguments` and waits for the terminal's path,
    // the first line it prints. terminalPath() is empty when it failed.
    SimProcess(const QString &program, const QStringList &arguments = {});
    ~SimProcess();

    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    QString terminalPath() const { return m_terminalPath; }
    // What it said on stderr, for a failure message.
    QString diagnostics();
    // Waits for it to end on its own (a hang-up fault ends it).
    bool waitForExit(int milliseconds);

private:
    QProcess m_process;
    QString m_terminalPath;
};

}
