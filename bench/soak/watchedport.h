// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"

namespace zentrik {
class Clock;
}

namespace zentrik::soak {

// Passes everything on to the real port and keeps the longest stretch the
// program went without writing to the line: a wait that outlasts every
// time-out is a hang.
class WatchedPort final : public Port
{
public:
    WatchedPort(Port &port, const Clock &clock);

    // Starts a new stretch of watching.
    void restart();
    double longestSilence() const;

    void configure(const PortChoice &choice) override { m_port.configure(choice); }
    PortChoice choice() const override { return m_port.choice(); }
    bool open() override { return m_port.open(); }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    void discardInput() override { m_port.discardInput(); }
    bool write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override { return m_port.bytesAvailable(); }
    QByteArray takeAll() override { return m_port.takeAll(); }
    bool waitForData(int milliseconds) override { return m_port.waitForData(milliseconds); }
    QString errorString() const override { return m_port.errorString(); }
    bool hasError() const override { return m_port.hasError(); }

private:
    Port &m_port;
    const Clock &m_clock;
    double m_lastWrite = 0;
    double m_longest = 0;
};

}
