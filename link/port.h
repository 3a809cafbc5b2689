// SPDX-License-Identifier: MIT
#pragma once

#include "link/portchoice.h"

#include <QByteArray>
#include <QString>

namespace zentrik {

// The writer's serial line as the link needs it. Implemented by QSerialPort
// (real ports and pseudo-terminals) and by an in-process connection to the
// virtual writer, so the same link code runs against all of them.
class Port
{
public:
    virtual ~Port() = default;

    // Applies 19200 bit/s, 8 data bits, no parity, 1 stop bit, no flow
    // control to the closed port and makes `choice` the line that open()
    // opens.
    virtual void configure(const PortChoice &choice) = 0;
    virtual PortChoice choice() const = 0;

    // Opens the configured port with RTS asserted and empty input. False,
    // with errorString() telling why, when the port cannot be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual void discardInput() = 0;
    // False when the bytes could not be handed to the line.
    virtual bool write(const QByteArray &bytes) = 0;
    // Received bytes waiting to be taken.
    virtual qint64 bytesAvailable() = 0;
    // Takes every waiting byte.
    virtual QByteArray takeAll() = 0;
    // Blocks until more bytes arrive or `milliseconds` pass; false when
    // nothing arrived. Never spins.
    virtual bool waitForData(int milliseconds) = 0;

    // The last error the line raised, empty when none. A port that vanished
    // or failed keeps reporting it until it is opened again.
    virtual QString errorString() const = 0;
    virtual bool hasError() const = 0;
};

}
