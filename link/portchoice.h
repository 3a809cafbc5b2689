#pragma once

#include <QString>

namespace zentrik {

// Which writer line a port opens: a COM number, numbered as the COM port
// dialog numbers the ports, or a device path opened as it is. None when
// nothing was chosen.
struct PortChoice
{
    int comNumber = 0;   // 1–20, 0 when a path (or nothing) was given
    QString devicePath;  // as given; empty for a COM number

    static PortChoice com(int number) { return PortChoice{number, QString()}; }
    static PortChoice path(const QString &path) { return PortChoice{0, path}; }

    bool isNone() const { return comNumber <= 0 && devicePath.isEmpty(); }
    bool isComNumber() const { return comNumber > 0 && devicePath.isEmpty(); }
    // "COM3" or the path, for messages and the CLI's --json result.
    QString displayText() const;
    // The device to open for a path: made absolute, as the serial port would
    // otherwise look for a relative name under /dev.
    QString openPath() const;

    friend bool operator==(const PortChoice &, const PortChoice &) = default;
};

}
