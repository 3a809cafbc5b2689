// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zentrik::test {

// Debian's ser2net serving one pseudo-terminal on two loopback ports: a raw
// `tcp` accepter and a `telnet(rfc2217)` accepter, for as long as this
// object lives.
class Ser2NetProcess
{
public:
    explicit Ser2NetProcess(const QString &terminalPath);
    ~Ser2NetProcess();

    Ser2NetProcess(const Ser2NetProcess &) = delete;
    Ser2NetProcess &operator=(const Ser2NetProcess &) = delete;

    // Both accepters listen.
    bool started() const { return m_started; }
    QString diagnostics();
    // "tcp://127.0.0.1:N" and "rfc2217://127.0.0.1:M".
    QString rawAddress() const;
    QString telnetAddress() const;
    // Ends the server at once, as a crash or a pulled cable would.
    void kill();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_rawPort = 0;
    quint16 m_telnetPort = 0;
    bool m_started = false;
};

// A loopback port nothing listens on at the moment.
quint16 freeLoopbackPort();

}
