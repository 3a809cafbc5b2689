// SPDX-License-Identifier: MIT
#include "bench/soak/watchedport.h"

#include "core/clock.h"

#include <algorithm>

namespace zentrik::soak {

// Times the gaps between writes on the given clock: write folds each finished gap into the maximum
// before passing the bytes on.
WatchedPort::WatchedPort(Port &port, const Clock &clock)
    : m_port(port)
    , m_clock(clock)
{
    restart();
}

void WatchedPort::restart()
{
    m_lastWrite = m_clock.now();
    m_longest = 0;
}

double WatchedPort::longestSilence() const
{
    // Includes the gap still open: last write at 10.0, now 12.5, longest so far 1 gives 2.5.
    return std::max(m_longest, m_clock.now() - m_lastWrite);
}

bool WatchedPort::write(const QByteArray &bytes)
{
    const double now = m_clock.now();
    m_longest = std::max(m_longest, now - m_lastWrite);
    m_lastWrite = now;
    return m_port.write(bytes);
}

}
