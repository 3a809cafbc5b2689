// SPDX-License-Identifier: MIT
#pragma once

#include "shell/commands.h"

#include <QObject>

namespace zentrik {

class CommandRunner;
class MainWindow;
class Reporter;

// The toolbar's click handler, dispatching on the button's command, and the
// other device controls: the hidden LED menu items and the settings window's
// lock/fuse buttons. The device commands run on the command thread and clear
// panel 1 themselves; the file and port keys clear it here and then run their
// menu item's command.
class ToolbarCommands : public QObject
{
    Q_OBJECT

public:
    ToolbarCommands(MainWindow &window, CommandRunner &commands, Reporter &reporter, QObject *parent = nullptr);

    // A click on this toolbar button.
    void click(Command button);

private:
    void runMenuCommand(Command item);

    MainWindow &m_window;
    CommandRunner &m_commands;
    Reporter &m_reporter;
};

}
