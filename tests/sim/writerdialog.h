// SPDX-License-Identifier: MIT
#pragma once

#include "sim/virtualwriter.h"

#include <QByteArray>

#include <algorithm>

namespace zentrik::test {

// Talks to a virtual writer one command at a time, with time moving on
// past each reply, as a host that waits for its answers would.
class WriterDialog
{
public:
    explicit WriterDialog(VirtualWriter &writer, double start = 100.0)
        : m_writer(writer)
        , m_now(start)
    {
    }

    // Every reply byte the command caused.
    QByteArray ask(const QByteArray &command)
    {
        m_last = m_writer.receive(command, m_now);
        QByteArray reply;
        for (const TimedByte &byte : m_last) {
            reply.append(char(byte.byte));
            m_now = std::max(m_now, byte.readyAt);
        }
        return reply;
    }

    // The timed bytes of the last command.
    const QList<TimedByte> &lastTimes() const { return m_last; }
    double now() const { return m_now; }
    void advance(double seconds) { m_now += seconds; }

private:
    VirtualWriter &m_writer;
    double m_now;
    QList<TimedByte> m_last;
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

}
