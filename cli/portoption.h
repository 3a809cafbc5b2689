#pragma once

#include <QString>

#include <optional>

namespace zentrik {

// Where --port points: a COM number, numbered as the desktop program numbers
// the ports, or a device path opened as it is.
struct PortChoice
{
    int comNumber = 0;   // 1–20, 0 when a path was given
    QString devicePath;  // empty when a COM number was given

    // "COM3" or the path, for messages and the --json result.
    QString displayText() const;
};

// "3", "COM3" (any case) or a path with a separator; none for anything else
// and for a COM number outside 1–20.
std::optional<PortChoice> parsePortOption(const QString &text);

}
