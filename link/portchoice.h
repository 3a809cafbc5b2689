// SPDX-License-Identifier: MIT
#pragma once

#include "link/networkaddress.h"

#include <QString>

#include <optional>

namespace zentrik {

// Which writer line a port opens: a COM number, numbered as the COM port
// dialog numbers the ports, a device path opened as it is, or a network
// address. None when nothing was chosen.
struct PortChoice
{
    int comNumber = 0;   // 1–20, 0 when a path, an address (or nothing) was given
    QString devicePath;  // as given; empty otherwise
    std::optional<NetworkAddress> address;

    static PortChoice com(int number) { return PortChoice{number, QString(), std::nullopt}; }
    static PortChoice path(const QString &path) { return PortChoice{0, path, std::nullopt}; }
    static PortChoice at(const NetworkAddress &address) { return PortChoice{0, QString(), address}; }

    bool isNone() const { return comNumber <= 0 && devicePath.isEmpty() && !address; }
    bool isComNumber() const { return comNumber > 0 && devicePath.isEmpty() && !address; }
    // "COM3", the path or the address, for messages and the CLI's --json result.
    QString displayText() const;
    // The device to open for a path: made absolute, as the serial port would
    // otherwise look for a relative name under /dev.
    QString openPath() const;

    friend bool operator==(const PortChoice &, const PortChoice &) = default;
};

}
