// SPDX-License-Identifier: MIT
#include "sim/simport.h"

#include "core/clock.h"
#include "sim/virtualwriter.h"

#include <algorithm>

namespace zentrik {

SimPort::SimPort(VirtualWriter &writer, Clock &clock)
    : m_writer(writer)
    , m_clock(clock)
{
}

void SimPort::configure(const PortChoice &choice)
{
    m_choice = choice;
}

bool SimPort::open()
{
    if (m_open)
        return true;
    if (m_openRefused || m_writer.isHungUp(m_clock.now())) {
        m_error = tr("ポートを開けません。");
        return false;
    }
    m_error.clear();
    m_inFlight.clear();
    m_received.clear();
    m_open = true;
    return true;
}

void SimPort::close()
{
    // Whatever is still on its way is lost with the closed port.
    m_open = false;
    m_inFlight.clear();
    m_received.clear();
}

bool SimPort::lineDropped()
{
    if (!m_writer.isHungUp(m_clock.now()))
        return false;
    if (m_error.isEmpty())
        m_error = tr("ライタが回線を切りました。");
    return true;
}

void SimPort::collectArrived()
{
    if (!m_open)
        return;
    m_received += m_inFlight.takeArrived(m_clock.now());
    lineDropped();
}

void SimPort::discardInput()
{
    collectArrived();
    m_received.clear();
}

bool SimPort::write(const QByteArray &bytes)
{
    if (!m_open || lineDropped()) {
        if (m_error.isEmpty())
            m_error = tr("ポートが開いていません。");
        return false;
    }
    m_inFlight.append(m_writer.receive(bytes, m_clock.now()));
    return true;
}

qint64 SimPort::bytesAvailable()
{
    collectArrived();
    return m_received.size();
}

QByteArray SimPort::takeAll()
{
    collectArrived();
    return std::exchange(m_received, {});
}

bool SimPort::waitForData(int milliseconds)
{
    // Like QSerialPort it waits for new bytes, whatever is waiting already.
    const double now = m_clock.now();
    const double deadline = now + std::max(milliseconds, 0) / 1000.0;
    const std::optional<double> next = m_open ? m_inFlight.nextArrival() : std::nullopt;
    if (next && *next <= deadline) {
        m_clock.sleep(*next - now);
        collectArrived();
        return true;
    }
    // Nothing will come in time: wait the time out, as a quiet line does.
    m_clock.sleep(deadline - now);
    return false;
}

}
