// SPDX-License-Identifier: MIT
#include "link/interruptibleport.h"

#include "link/programmerlink.h"

namespace zentrik {

InterruptiblePort::InterruptiblePort(Port &inner, const std::atomic<bool> &stop)
    : m_inner(inner)
    , m_stop(stop)
{
}

void InterruptiblePort::release()
{
    m_released = true;
    m_cutOff = false;
}

void InterruptiblePort::rearm()
{
    m_released = false;
    m_cutOff = false;
}

bool InterruptiblePort::open()
{
    // A stop before the command reached the writer: do not start.
    if (!m_released && m_stop.load())
        m_cutOff = true;
    return !m_cutOff && m_inner.open();
}

void InterruptiblePort::discardInput()
{
    if (!m_released && m_stop.load())
        m_cutOff = true;
    m_inner.discardInput();
}

bool InterruptiblePort::write(const QByteArray &bytes)
{
    return !m_cutOff && m_inner.write(bytes);
}

qint64 InterruptiblePort::bytesAvailable()
{
    return m_cutOff ? 0 : m_inner.bytesAvailable();
}

QByteArray InterruptiblePort::takeAll()
{
    return m_cutOff ? QByteArray() : m_inner.takeAll();
}

bool InterruptiblePort::waitForData(int milliseconds)
{
    return !m_cutOff && m_inner.waitForData(milliseconds);
}

QString InterruptiblePort::errorString() const
{
    return m_cutOff ? tr("中止しました。") : m_inner.errorString();
}

bool InterruptiblePort::hasError() const
{
    return m_cutOff || m_inner.hasError();
}

StopEnding leaveAfterStop(InterruptiblePort &port, ProgrammerLink &link)
{
    port.release();
    if (!port.isOpen())
        return StopEnding::PortClosed;
    return link.leaveProgrammingMode() == Outcome::Good ? StopEnding::LeftProgrammingMode : StopEnding::NoAnswer;
}

}
