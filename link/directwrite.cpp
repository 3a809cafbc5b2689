// SPDX-License-Identifier: MIT
#include "link/directwrite.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif

namespace zentrik {

// Loops over the system's write() on the port's descriptor until all bytes are out or the driver
// takes no more, retrying when a signal interrupts the call.
qint64 writeDirectly(QSerialPort &port, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    if (port.bytesToWrite() > 0)
        return 0;
    qint64 sent = 0;
    while (sent < bytes.size()) {
        // Resumes behind what is already out: if 4 of 10 bytes went, the next call offers the
        // remaining 6.
        const ssize_t count = ::write(port.handle(), bytes.constData() + sent, size_t(bytes.size() - sent));
        if (count > 0)
            sent += count;
        else if (count < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return sent;
#else
    Q_UNUSED(port);
    Q_UNUSED(bytes);
    return 0;
#endif
}

}
