// SPDX-License-Identifier: MIT
#include "shell/toolbarcommands.h"

#include "core/reporter.h"
#include "ops/commandrunner.h"
#include "ops/devicecommands.h"
#include "shell/mainwindow.h"

#include <QAction>

#include <iterator>

namespace zentrik {

namespace {

// What a click on a toolbar button runs: a device command, or the command of
// a menu item.
struct ButtonHandler
{
    Command button;
    // Null marks a menu row; click() chooses between the two kinds by this pointer alone.
    CommandOutcome (DeviceCommands::*deviceCommand)() = nullptr;
    // Members are initialized in the order they are declared, so `button` already has its value
    // here. A device row keeps this default, which click() does not read.
    Command menuItem = button;
};

constexpr ButtonHandler deviceButton(Command button, CommandOutcome (DeviceCommands::*command)())
{
    return {button, command};
}

constexpr ButtonHandler menuButton(Command button, Command item)
{
    return {button, nullptr, item};
}

constexpr ButtonHandler kButtonHandlers[] = {
    menuButton(Command::OpenButton, Command::FileOpen),
    // The save-as command, not the plain save.
    menuButton(Command::SaveButton, Command::FileSaveAs),
    menuButton(Command::ReLoadButton, Command::ReLoad),
    deviceButton(Command::ProgramButton, &DeviceCommands::program),
    deviceButton(Command::ReadButton, &DeviceCommands::read),
    deviceButton(Command::VerifyButton, &DeviceCommands::verify),
    deviceButton(Command::EraseButton, &DeviceCommands::erase),
    deviceButton(Command::ClearButton, &DeviceCommands::clear),
    menuButton(Command::ComSelectButton, Command::ComPortSelect),
};

// A click looks its handler up by index: each row sits at its button's place.
constexpr bool handlersInButtonOrder()
{
    for (int i = 0; i < int(std::size(kButtonHandlers)); ++i) {
        // The row at index 2 must hold the command whose value is two above the first button's, so
        // the button values in the enum have to follow one another without a break.
        if (int(kButtonHandlers[i].button) != int(kFirstToolbarButton) + i)
            return false;
    }
    return true;
}

// Together the two checks turn a new or moved button without its matching row into a build error
// instead of a wrong command on a click.
static_assert(std::size(kButtonHandlers) == kToolbarButtonCount, "every toolbar button has exactly one handler");
static_assert(handlersInButtonOrder(), "the handlers follow the order of the buttons");

}

// The window, runner and reporter are kept by reference and must outlive this object.
ToolbarCommands::ToolbarCommands(MainWindow &window, CommandRunner &commands, Reporter &reporter, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_commands(commands)
    , m_reporter(reporter)
{
    for (Command command : allCommands()) {
        if (isToolbarButton(command))
            connect(m_window.action(command), &QAction::triggered, this, [this, command] { click(command); });
    }
    // Makes a slot for one device command. The member pointer is captured by value, because the
    // parameter is gone by the time the signal fires.
    const auto runs = [this](CommandOutcome (DeviceCommands::*command)()) {
        return [this, command] { m_commands.start(command); };
    };
    // These four have no row in the table, so they go straight to the runner instead of through
    // click().
    connect(m_window.action(Command::LedOn), &QAction::triggered, this, runs(&DeviceCommands::ledOn));
    connect(m_window.action(Command::LedOff), &QAction::triggered, this, runs(&DeviceCommands::ledOff));
    connect(&m_window, &MainWindow::readLockFuseRequested, this, runs(&DeviceCommands::readLockFuse));
    connect(&m_window, &MainWindow::writeLockFuseRequested, this, runs(&DeviceCommands::writeLockFuse));
    // Passes the runner's busy state to the window, which click() asks through commandsBlocked()
    // before it starts anything.
    connect(&m_commands, &CommandRunner::busyChanged, &m_window, &MainWindow::setCommandRunning);
}

void ToolbarCommands::click(Command button)
{
    // A click while a command runs does nothing; so does a menu item, which
    // runs its own command.
    if (m_window.commandsBlocked() || !isToolbarButton(button))
        return;
    // Counted from the first toolbar button: the third button gives index 2, the reload row. The
    // isToolbarButton() test above has to come first, as another command would give an index
    // outside the table.
    const ButtonHandler &handler = kButtonHandlers[int(button) - int(kFirstToolbarButton)];
    if (handler.deviceCommand)
        m_commands.start(handler.deviceCommand);
    else
        runMenuCommand(handler.menuItem);
}

void ToolbarCommands::runMenuCommand(Command item)
{
    // Cleared before the trigger, so that a message the menu command itself writes is not wiped.
    m_reporter.setStatusText(StatusPanel::Messages, QString());
    // Runs whatever is connected to the menu action, just as choosing the item would; a disabled
    // action does nothing.
    m_window.action(item)->trigger();
}

}
