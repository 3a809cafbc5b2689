// SPDX-License-Identifier: MIT
#pragma once

#include "shell/commands.h"

#include <QObject>

namespace zentrik {

class DeviceCommands;
class MainWindow;
class Reporter;

// The toolbar's click handler, dispatching on the button's command, and the
// other device controls: the hidden LED menu items and the settings window's
// lock/fuse buttons. The device commands let events run and clear panel 1
// themselves; the file and port keys get the same start here and then run
// their menu item's command.
class ToolbarCommands : public QObject
{
    Q_OBJECT

public:
    ToolbarCommands(MainWindow &window, DeviceCommands &commands, Reporter &reporter, QObject *parent = nullptr);

    // A click on this toolbar button.
    void click(Command button);

private:
    void runMenuCommand(Command item);

    MainWindow &m_window;
    DeviceCommands &m_commands;
    Reporter &m_reporter;
};

}
