// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QSerialPort;

namespace zentrik {

// Hands `bytes` straight to the open port's driver, past QSerialPort's write
// buffer, as far as the driver takes them at once. QSerialPort would arm its
// write notifier for them and disarm it on the next pass of the event loop,
// and each of the two wakes the loop: system calls for nothing, on every
// exchange. The count handed over; short on a full driver buffer or an
// error, which the caller leaves to QSerialPort. 0 while QSerialPort still
// holds bytes of an earlier write, which must reach the writer first, and
// where there is no such path, as on Windows.
qint64 writeDirectly(QSerialPort &port, const QByteArray &bytes);

}
