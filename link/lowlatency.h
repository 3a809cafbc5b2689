// SPDX-License-Identifier: MIT
#pragma once

class QSerialPort;

namespace zentrik {

// Asks the serial driver behind an open port to pass received bytes on at
// once (an FTDI adapter then waits 1 ms instead of 16 ms before it hands a
// short reply over). Does nothing where the driver has no such mode, as on a
// pseudo-terminal.
void requestLowLatency(QSerialPort &port);

}
