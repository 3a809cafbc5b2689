// SPDX-License-Identifier: MIT
#pragma once

#include "tests/cli/clirig.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zentrik::test {

// A zentrik-cli that is still running: its stderr (and stdout) as far as it has come.
class RunningCli
{
public:
    RunningCli(const CliRig &rig, const QStringList &arguments);

    // Waits until `text` has appeared `times` times on stderr.
    bool waitFor(const QString &text, int times = 1);
    // The complete lines on stdout so far, taken: each comes once.
    QByteArrayList takeOutputLines();
    bool running() const { return m_process.state() == QProcess::Running; }
    void signal(int number);
    CliRun finish();

private:
    QProcess m_process;
    QByteArray m_err;
    QByteArray m_out;
    bool m_outTaken = false;
};

// The hand at a virtual writer's socket: one line to its --control pipe.
void changeSocket(const QString &control, const QByteArray &line);

}
