// SPDX-License-Identifier: MIT
#include "tests/support/simprocess.h"

#include "tests/support/childprocess.h"

namespace zentrik::test {

// Runs a child process whose first output line names its terminal. The constructor blocks until
// that line is complete or the child has ended, and the destructor ends the child.
SimProcess::SimProcess(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kChildMilliseconds))
        return;
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(kChildMilliseconds);
    if (m_process.canReadLine())
        m_terminalPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimProcess::~SimProcess()
{
    endChild(m_process);
}

QString SimProcess::diagnostics()
{
    return m_process.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(m_process.readAllStandardError());
}

bool SimProcess::waitForExit(int milliseconds)
{
    // waitForFinished() returns false for a process that has already ended, so the state is
    // checked first.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(milliseconds);
}

}
