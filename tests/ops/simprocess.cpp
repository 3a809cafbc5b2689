#include "tests/ops/simprocess.h"

namespace zentrik::test {

namespace {

constexpr int kStartMilliseconds = 5000;

}

SimProcess::~SimProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kStartMilliseconds))
        m_process.kill();
    m_process.waitForFinished();
}

bool SimProcess::start(const QString &executable, const QStringList &arguments)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(executable, arguments);
    if (!m_process.waitForStarted(kStartMilliseconds))
        return false;
    // The first line on standard output names the terminal.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartMilliseconds))
            return false;
    }
    m_terminalPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return !m_terminalPath.isEmpty();
}

QString SimProcess::errorText()
{
    return m_process.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(m_process.readAllStandardError());
}

QString simExecutable()
{
    return QStringLiteral(ZENTRIK_BINARY_DIR "/sim/zentrik-sim");
}

}
