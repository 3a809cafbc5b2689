// SPDX-License-Identifier: MIT
#include "link/lowlatency.h"

#include <QSerialPort>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace zentrik {

// Reads the driver's settings, adds the low-latency flag and writes them back, keeping the other
// settings; a driver's refusal is silently accepted.
void requestLowLatency(QSerialPort &port)
{
#ifdef Q_OS_LINUX
    serial_struct serial{};
    if (ioctl(port.handle(), TIOCGSERIAL, &serial) != 0)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ioctl(port.handle(), TIOCSSERIAL, &serial);
#else
    Q_UNUSED(port);
#endif
}

}
