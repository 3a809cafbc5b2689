// SPDX-License-Identifier: MIT
#include "sim/replyqueue.h"

namespace zentrik {

namespace {

// A clock that was slept on for exactly the time until a byte is due may
// read a rounding error short of it.
constexpr double kTolerance = 1e-9;

}

QByteArray ReplyQueue::takeArrived(double now)
{
    QByteArray arrived;
    qsizetype count = 0;
    while (count < m_bytes.size() && m_bytes.at(count).readyAt <= now + kTolerance)
        arrived.append(char(m_bytes.at(count++).byte));
    m_bytes.remove(0, count);
    return arrived;
}

std::optional<double> ReplyQueue::nextArrival() const
{
    if (m_bytes.isEmpty())
        return std::nullopt;
    return m_bytes.first().readyAt;
}

}
