// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zentrik {
class Clock;
}

namespace zentrik::test {

// A Port whose other end is a script: bytes arrive a given time after a given
// write. Every write() call is kept on its own, with the clock time it was
// made, so tests see the grouping as well as the bytes. Waits sleep on the
// clock it was given: a ManualClock makes them instant.
class ScriptedPort : public Port
{
public:
    explicit ScriptedPort(Clock &clock);

    // `bytes` arrive `delaySeconds` after write number `writeNumber` (from 1).
    void replyAfterWrite(int writeNumber, const QByteArray &bytes, double delaySeconds = 0);
    // Bytes that are waiting already, e.g. a late reply of an earlier command.
    void receive(const QByteArray &bytes);
    // The next open() fails with this reason.
    void refuseOpen(const QString &reason);
    // The line fails now: writes fail and the error stays until reopened.
    void breakLine(const QString &reason);

    const QList<QByteArray> &writes() const { return m_writes; }
    const QList<double> &writeTimes() const { return m_writeTimes; }
    QByteArray sentBytes() const;
    // "open", "close", "discard", "write <hex>", "wait" in the order they happened.
    const QStringList &events() const { return m_events; }
    int opens() const { return m_opens; }
    int discards() const { return m_discards; }
    int waits() const { return m_waits; }
    QByteArray pendingInput();

    void configure(const PortChoice &choice) override { m_choice = choice; }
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

private:
    struct Reply
    {
        int afterWrite;
        QByteArray bytes;
        double delay;
    };

    // When the first reply not yet delivered is due; < 0 when none is armed.
    double nextDue() const;
    void deliverDue();
    void deliverDue(double now);

    Clock &m_clock;
    QList<Reply> m_replies;
    QByteArray m_input;
    QList<QByteArray> m_writes;
    QList<double> m_writeTimes;
    QStringList m_events;
    QString m_openRefusal;
    QString m_error;
    PortChoice m_choice;
    int m_opens = 0;
    int m_discards = 0;
    int m_waits = 0;
    bool m_open = false;
};

}
