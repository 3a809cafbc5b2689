// SPDX-License-Identifier: MIT
#pragma once

#include "link/networkport.h"
#include "link/serialport.h"

namespace zentrik {

// The port the program opens: a serial line for a COM number or a device
// path, a network connection for an address, also for a COM number that
// [Ports] binds to one (COM5=rfc2217://rack3:7001). The link never knows
// which it talks through.
class RoutedPort final : public Port
{
public:
    explicit RoutedPort(PortResolver resolver);

    // Closes the line of the previous choice first.
    void configure(const PortChoice &choice) override;
    PortChoice choice() const override { return m_choice; }
    // True when the configured choice reaches a server.
    bool reachesNetwork() const { return m_active == &m_network; }
    // The device file the serial line opens, or the server's address.
    QString devicePath() const { return reachesNetwork() ? m_network.choice().displayText() : m_serial.devicePath(); }
    bool open() override { return m_active->open(); }
    void close() override { m_active->close(); }
    bool isOpen() const override { return m_active->isOpen(); }
    void discardInput() override { m_active->discardInput(); }
    bool write(const QByteArray &bytes) override { return m_active->write(bytes); }
    qint64 bytesAvailable() override { return m_active->bytesAvailable(); }
    QByteArray takeAll() override { return m_active->takeAll(); }
    bool waitForData(int milliseconds) override { return m_active->waitForData(milliseconds); }
    QString errorString() const override { return m_active->errorString(); }
    bool hasError() const override { return m_active->hasError(); }

private:
    PortResolver m_resolver;
    SerialPort m_serial;
    NetworkPort m_network;
    Port *m_active = &m_serial;
    PortChoice m_choice;
};

}
