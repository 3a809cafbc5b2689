// SPDX-License-Identifier: MIT
#include "link/portchoice.h"

#include <QFileInfo>

namespace zentrik {

QString PortChoice::displayText() const
{
    if (address)
        return address->text();
    // An address wins over the other fields; with nothing chosen at all, the text comes out as
    // "COM0".
    return devicePath.isEmpty() ? QStringLiteral("COM%1").arg(comNumber) : devicePath;
}

QString PortChoice::openPath() const
{
    return QFileInfo(devicePath).absoluteFilePath();
}

}
