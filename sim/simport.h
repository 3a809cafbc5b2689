// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"
#include "sim/replyqueue.h"

#include <QCoreApplication>

namespace zentrik {

class Clock;
class VirtualWriter;

// The serial line to a virtual writer inside the process. Written bytes go
// to the writer at the clock's time; its replies become available when the
// clock reaches their time, and waiting sleeps on the clock, so with a
// ManualClock every time-out passes at once.
//
// Like a real port it loses what arrives while it is closed, fails to open
// when told to, and breaks when the writer hangs up the line.
class SimPort final : public Port
{
    Q_DECLARE_TR_FUNCTIONS(SimPort)

public:
    SimPort(VirtualWriter &writer, Clock &clock);

    void configure(const PortChoice &choice) override;
    PortChoice choice() const override { return m_choice; }

    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }

    void discardInput() override;
    bool write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override;
    QByteArray takeAll() override;
    bool waitForData(int milliseconds) override;

    QString errorString() const override { return m_error; }
    bool hasError() const override { return !m_error.isEmpty(); }

    // Makes open() fail, as with a port that does not exist or is in use.
    void setOpenRefused(bool refused) { m_openRefused = refused; }

private:
    bool lineDropped();
    void collectArrived();

    VirtualWriter &m_writer;
    Clock &m_clock;
    ReplyQueue m_inFlight;
    QByteArray m_received;
    QString m_error;
    PortChoice m_choice;
    bool m_open = false;
    bool m_openRefused = false;
};

}
