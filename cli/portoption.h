// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace zentrik {

// Where --port points: a COM number, numbered as the desktop program numbers
// the ports, or a device path opened as it is.
struct PortChoice
{
    int comNumber = 0;   // 1–20, 0 when a path was given
    QString devicePath;  // as given; empty when a COM number was given

    // "COM3" or the path, for messages and the --json result.
    QString displayText() const;
    // The device to open: the path made absolute, as the serial port would
    // otherwise look for a relative name under /dev.
    QString openPath() const;
    // The same for every name of one port: "COM3" and "3", a path and a link to it.
    QString identity() const;
};

// A path with a separator is a device path; then "3" or "COM3" (any case),
// 1–20, is a COM number; then the name of an existing file is a device path.
// None for anything else.
std::optional<PortChoice> parsePortOption(const QString &text);

}
