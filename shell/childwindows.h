// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// The main window's children that have a place of their own.
enum class Child { Program, Eeprom, Setting };

inline constexpr Child kChildren[] = {Child::Program, Child::Eeprom, Child::Setting};

// A window's place in twips: for a child inside the main window's client
// area, for the main window on the screen.
struct TwipsPlace
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Where "ウインドウの再整列" puts a child, and where it opens on a first run.
TwipsPlace defaultPlace(Child child);

// Object names of the windows: "frmProgram", "frmEEprom", "frmSetting".
QString windowName(Child child);

}
