// SPDX-License-Identifier: MIT
#include "shell/childwindows.h"

namespace zentrik {

// Switches on the child to give its fixed rectangle and its object name; a value outside the
// enumerators gets an all-zero place or a null string.
TwipsPlace defaultPlace(Child child)
{
    switch (child) {
    case Child::Program:
        return {50, 50, 6900, 4000};
    case Child::Eeprom:
        return {50, 4100, 6900, 2000};
    case Child::Setting:
        // The bottom edge, 50 + 6050 = 6100, lines up with the EEPROM window's, 4100 + 2000.
        return {7000, 50, 4100, 6050};
    }
    return {};
}

QString windowName(Child child)
{
    switch (child) {
    case Child::Program:
        return QStringLiteral("frmProgram");
    case Child::Eeprom:
        return QStringLiteral("frmEEprom");
    case Child::Setting:
        return QStringLiteral("frmSetting");
    }
    return {};
}

}
