// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zentrik {

class SettingsStore;

// A serial port the system offers, as far as choosing COM numbers needs it.
struct SystemPort
{
    QString name;              // ttyUSB0
    QString systemLocation;    // /dev/ttyUSB0
    bool hasVendorId = false;  // a USB adapter says who made it
};

// Turns the writer's COM number (1–20) into the device to open. On Windows
// port k is COMk. Elsewhere a binding under [Ports] COMk wins; otherwise the
// system's ports count from 1, USB adapters first, each group by name, so a
// single plugged-in USB writer is COM1.
class PortResolver
{
public:
    using Lister = std::function<QList<SystemPort>()>;

    explicit PortResolver(const SettingsStore &settings, Lister lister = systemPorts);

    // Empty when nothing answers to that number.
    QString devicePath(int comNumber) const;

    // USB adapters (a vendor id, or named ttyUSB* / ttyACM*) come first,
    // then the others, each group by name.
    static QList<SystemPort> numberingOrder(QList<SystemPort> ports);
    static QList<SystemPort> systemPorts();
    // The device file the serial port opens for a port name: a bare name
    // ("ttyUSB0") lies under /dev, a path is taken as it is.
    static QString systemLocation(const QString &portName);

private:
    const SettingsStore &m_settings;
    Lister m_lister;
};

}
