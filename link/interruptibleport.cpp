// SPDX-License-Identifier: MIT
#include "link/interruptibleport.h"

#include "link/programmerlink.h"

namespace zentrik {

// Passes calls on to the inner port until noteStop() finds the stop flag raised and sets the
// cut-off, after which writes, reads and waits are refused without reaching it. The flag is tested
// only in open() and discardInput(), which keeps a running exchange whole. release() and Hold
// suspend that test, and rearm() resets the state for the next command.
InterruptiblePort::InterruptiblePort(Port &inner, const std::atomic<bool> &stop)
    : m_inner(inner)
    , m_stop(stop)
{
}

void InterruptiblePort::release()
{
    // The record that the stop took effect is left alone, so stopTookEffect() still answers after
    // the clean-up.
    m_released = true;
    m_cutOff = false;
}

void InterruptiblePort::rearm()
{
    m_released = false;
    m_cutOff = false;
    m_held = false;
    m_tookEffect = false;
    if (m_tookEffectFlag)
        m_tookEffectFlag->store(false);
}

void InterruptiblePort::noteStop()
{
    if (m_released || m_held || m_cutOff || !m_stop.load())
        return;
    m_cutOff = true;
    m_tookEffect = true;
    if (m_tookEffectFlag)
        m_tookEffectFlag->store(true);
}

InterruptiblePort::Hold::Hold(InterruptiblePort *port)
{
    // A hold inside another takes no port, so its destructor cannot end the outer hold early.
    if (!port || port->m_cutOff || port->m_held)
        return;
    m_port = port;
    m_port->m_held = true;
}

InterruptiblePort::Hold::~Hold()
{
    if (m_port)
        m_port->m_held = false;
}

bool InterruptiblePort::open()
{
    // A stop before the command reached the writer: do not start.
    noteStop();
    return !m_cutOff && m_inner.open();
}

void InterruptiblePort::discardInput()
{
    noteStop();
    m_inner.discardInput();
}

bool InterruptiblePort::write(const QByteArray &bytes)
{
    // Tests the cut-off, not the stop flag: a stop raised after the letter still lets the
    // arguments through.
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
    // Must come first, or the cut-off would refuse the 'L' sent below.
    port.release();
    if (!port.isOpen())
        return StopEnding::PortClosed;
    return link.leaveProgrammingMode() == Outcome::Good ? StopEnding::LeftProgrammingMode : StopEnding::NoAnswer;
}

}
