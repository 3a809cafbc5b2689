// SPDX-License-Identifier: MIT
#include "tests/support/ser2netprocess.h"

#include "tests/support/childprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace zentrik::test {

namespace {

// Listening is seen without connecting: a connection would open the
// terminal, and ser2net takes a moment to let the next one have it.
bool listening(quint16 port)
{
    QTcpServer probe;
    // Listening fails when another socket already holds the port, which is taken as the server
    // being up. A successful probe lets go of the port on return.
    return !probe.listen(QHostAddress::LocalHost, port);
}

}

quint16 freeLoopbackPort()
{
    QTcpServer server;
    // Port 0 makes the system pick a free one. It is released when this function returns, so the
    // number is not reserved for the caller.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Every early return leaves m_started false, so callers check started() before using the
// addresses.
Ser2NetProcess::Ser2NetProcess(const QString &terminalPath)
    : m_rawPort(freeLoopbackPort())
    , m_telnetPort(freeLoopbackPort())
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    // The first port is released before the second is picked, so both calls can yield the same
    // number, and one port cannot serve two accepters.
    if (program.isEmpty() || terminalPath.isEmpty() || m_rawPort == m_telnetPort)
        return;
    const QString config = m_dir.filePath(QStringLiteral("ser2net.yaml"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Without chardelay ser2net holds each reply back for two characters'
    // time (at least 1 ms) in case more follows: a writer's replies are short.
    file.write(QStringLiteral("connection: &raw\n"
                              "    accepter: tcp,127.0.0.1,%1\n"
                              "    options:\n"
                              "      chardelay: false\n"
                              "    connector: serialdev,%3,19200n81,local\n"
                              "connection: &telnet\n"
                              "    accepter: telnet(rfc2217),tcp,127.0.0.1,%2\n"
                              "    options:\n"
                              "      chardelay: false\n"
                              "    connector: serialdev,%3,19200n81,local\n")
                   .arg(m_rawPort)
                   .arg(m_telnetPort)
                   .arg(terminalPath)
                   .toUtf8());
    // Flushes the buffered text to disk before the server reads it.
    file.close();
    // The server is kept from detaching, so m_process remains the server itself and its state,
    // kill() and the destructor act on the right process. The pid file goes into the temporary
    // directory with the configuration.
    m_process.start(program, {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-c"), config,
                              QStringLiteral("-P"), m_dir.filePath(QStringLiteral("ser2net.pid"))});
    if (!m_process.waitForStarted(kChildMilliseconds))
        return;
    // One deadline covers both ports together, counted from the moment the process has started.
    const QDeadlineTimer deadline(kChildMilliseconds);
    while (!(listening(m_rawPort) && listening(m_telnetPort))) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return;
        QThread::msleep(10);
    }
    m_started = true;
}

Ser2NetProcess::~Ser2NetProcess()
{
    // Runs before the members are destroyed, so the server is gone before m_dir removes its files.
    endChild(m_process);
}

QString Ser2NetProcess::diagnostics()
{
    // Reading drains both channels, so a second call returns only output that came since.
    return m_process.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(m_process.readAllStandardError())
           + QString::fromLocal8Bit(m_process.readAllStandardOutput());
}

QString Ser2NetProcess::rawAddress() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_rawPort);
}

QString Ser2NetProcess::telnetAddress() const
{
    return QStringLiteral("rfc2217://127.0.0.1:%1").arg(m_telnetPort);
}

void Ser2NetProcess::kill()
{
    m_process.kill();
    // Once the end has been noticed here, the destructor's endChild() finds nothing running and
    // returns at once.
    m_process.waitForFinished(kChildMilliseconds);
}

}
