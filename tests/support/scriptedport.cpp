// SPDX-License-Identifier: MIT
#include "tests/support/scriptedport.h"

#include "core/clock.h"

#include <algorithm>

namespace zentrik::test {

// Plays a serial line from a list of armed replies, each tied to the number of an accepted write
// and a delay. Nothing arrives by itself: the calls that look at or empty the input first move due
// replies into m_input, judged by the shared clock. Accepted writes and their times grow in step
// in two lists, and reply times are worked out from those. Reopening clears the input and the
// error but not the writes, so write numbers run on across sessions.
ScriptedPort::ScriptedPort(Clock &clock)
    : m_clock(clock)
{
}

void ScriptedPort::replyAfterWrite(int writeNumber, const QByteArray &bytes, double delaySeconds)
{
    m_replies.append({writeNumber, bytes, delaySeconds});
}

void ScriptedPort::receive(const QByteArray &bytes)
{
    m_input += bytes;
}

void ScriptedPort::refuseOpen(const QString &reason)
{
    m_openRefusal = reason;
}

void ScriptedPort::breakLine(const QString &reason)
{
    m_error = reason;
}

QByteArray ScriptedPort::sentBytes() const
{
    QByteArray all;
    for (const QByteArray &write : m_writes)
        all += write;
    return all;
}

QByteArray ScriptedPort::pendingInput()
{
    deliverDue();
    return m_input;
}

bool ScriptedPort::open()
{
    m_events << QStringLiteral("open");
    if (!m_openRefusal.isEmpty()) {
        // The refusal is used up here, so the open() after this one succeeds.
        m_error = m_openRefusal;
        m_openRefusal.clear();
        return false;
    }
    ++m_opens;
    m_open = true;
    m_error.clear();
    m_input.clear();
    return true;
}

void ScriptedPort::close()
{
    m_events << QStringLiteral("close");
    m_open = false;
}

void ScriptedPort::discardInput()
{
    deliverDue();
    m_events << QStringLiteral("discard");
    ++m_discards;
    m_input.clear();
}

bool ScriptedPort::write(const QByteArray &bytes)
{
    m_events << QStringLiteral("write ") + QString::fromLatin1(bytes.toHex(' '));
    // A refused write appears in the events but is not numbered, so it triggers no reply.
    if (!m_open || hasError())
        return false;
    m_writes.append(bytes);
    m_writeTimes.append(m_clock.now());
    return true;
}

qint64 ScriptedPort::bytesAvailable()
{
    deliverDue();
    return m_input.size();
}

QByteArray ScriptedPort::takeAll()
{
    deliverDue();
    return std::exchange(m_input, QByteArray());
}

bool ScriptedPort::waitForData(int milliseconds)
{
    m_events << QStringLiteral("wait");
    ++m_waits;
    const double limit = m_clock.now() + milliseconds / 1000.0;
    const double due = nextDue();
    // For a 100 ms wait begun at 2.0 s, a reply due at 2.05 ends it after 50 ms with true; one due
    // at 2.2 lets it run out at 2.1 with false.
    if (due >= 0 && due <= limit) {
        m_clock.sleep(due - m_clock.now());
        // Rounding of the clock must not hold a due reply back.
        deliverDue(std::max(due, m_clock.now()));
        return true;
    }
    m_clock.sleep(limit - m_clock.now());
    return false;
}

double ScriptedPort::nextDue() const
{
    double due = -1;
    for (const Reply &reply : m_replies) {
        // This reply's write has not happened yet, so m_writeTimes has no entry for it.
        if (reply.afterWrite > m_writes.size())
            continue;
        const double at = m_writeTimes.at(reply.afterWrite - 1) + reply.delay;
        due = due < 0 ? at : std::min(due, at);
    }
    return due;
}

void ScriptedPort::deliverDue()
{
    deliverDue(m_clock.now());
}

void ScriptedPort::deliverDue(double now)
{
    for (qsizetype i = 0; i < m_replies.size();) {
        const Reply &reply = m_replies.at(i);
        if (reply.afterWrite <= m_writes.size() && m_writeTimes.at(reply.afterWrite - 1) + reply.delay <= now) {
            // A reply that falls due while the port is closed is dropped, not kept for the next
            // open().
            if (m_open)
                m_input += reply.bytes;
            // The next reply slides into slot i, so i stays put. The reference into the list must
            // not be used after this.
            m_replies.removeAt(i);
        } else {
            ++i;
        }
    }
}

}
