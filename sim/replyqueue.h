// SPDX-License-Identifier: MIT
#pragma once

#include "sim/virtualwriter.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace zentrik {

// Reply bytes on their way to the host, in the order they were sent.
class ReplyQueue
{
public:
    void append(const QList<TimedByte> &bytes) { m_bytes += bytes; }
    // Takes the bytes that have arrived by `now`.
    QByteArray takeArrived(double now);
    std::optional<double> nextArrival() const;
    bool isEmpty() const { return m_bytes.isEmpty(); }
    void clear() { m_bytes.clear(); }

private:
    QList<TimedByte> m_bytes;
};

}
