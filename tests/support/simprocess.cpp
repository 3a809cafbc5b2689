// SPDX-License-Identifier: MIT
#include "tests/support/simprocess.h"

namespace zentrik::test {

namespace {

constexpr int kStartMilliseconds = 10000;

}

SimProcess::SimProcess(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kStartMilliseconds))
        return;
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(kStartMilliseconds);
    if (m_process.canReadLine())
        m_terminalPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimProcess::~SimProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kStartMilliseconds)) {
        m_process.kill();
        m_process.waitForFinished(kStartMilliseconds);
    }
}

QString SimProcess::diagnostics()
{
    return m_process.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(m_process.readAllStandardError());
}

bool SimProcess::waitForExit(int milliseconds)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(milliseconds);
}

}
