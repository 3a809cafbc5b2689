// SPDX-License-Identifier: MIT
#include "shell/toolbarcommands.h"

#include "core/reporter.h"
#include "ops/devicecommands.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCoreApplication>

namespace zentrik {

ToolbarCommands::ToolbarCommands(MainWindow &window, DeviceCommands &commands, Reporter &reporter, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_commands(commands)
    , m_reporter(reporter)
{
    for (Command command : allCommands()) {
        if (isToolbarButton(command))
            connect(m_window.action(command), &QAction::triggered, this, [this, command] { click(command); });
    }
    connect(m_window.action(Command::LedOn), &QAction::triggered, &m_commands, &DeviceCommands::ledOn);
    connect(m_window.action(Command::LedOff), &QAction::triggered, &m_commands, &DeviceCommands::ledOff);
    connect(&m_window, &MainWindow::readLockFuseRequested, &m_commands, &DeviceCommands::readLockFuse);
    connect(&m_window, &MainWindow::writeLockFuseRequested, &m_commands, &DeviceCommands::writeLockFuse);
    connect(&m_commands, &DeviceCommands::busyChanged, &m_window, &MainWindow::setCommandRunning);
}

void ToolbarCommands::click(Command button)
{
    // A click delivered while a command runs (events run during its waits)
    // does nothing.
    if (m_window.commandsBlocked())
        return;
    switch (button) {
    case Command::ProgramButton:
        m_commands.program();
        return;
    case Command::ReadButton:
        m_commands.read();
        return;
    case Command::VerifyButton:
        m_commands.verify();
        return;
    case Command::EraseButton:
        m_commands.erase();
        return;
    case Command::ClearButton:
        m_commands.clear();
        return;
    case Command::OpenButton:
        runMenuCommand(Command::FileOpen);
        return;
    case Command::SaveButton:
        // The save-as command, not the plain save.
        runMenuCommand(Command::FileSaveAs);
        return;
    case Command::ReLoadButton:
        runMenuCommand(Command::ReLoad);
        return;
    case Command::ComSelectButton:
        runMenuCommand(Command::ComPortSelect);
        return;
    // Menu items: they run their own command, never through here.
    case Command::FileOpen:
    case Command::FileOpenCode:
    case Command::FileOpenData:
    case Command::FileSave:
    case Command::FileSaveAs:
    case Command::FileSaveAsCode:
    case Command::FileSaveAsData:
    case Command::FileExit:
    case Command::ComPortSelect:
    case Command::LedOn:
    case Command::LedOff:
    case Command::FastProgram:
    case Command::ViewToolbar:
    case Command::ViewStatusBar:
    case Command::ViewOptions:
    case Command::WindowRearrange:
    case Command::OpenSettingWindow:
    case Command::OpenProgramWindow:
    case Command::OpenEepromWindow:
    case Command::WindowCascade:
    case Command::WindowTileHorizontal:
    case Command::WindowTileVertical:
    case Command::WindowArrangeIcons:
    case Command::OpenProductionWindow:
    case Command::HelpContents:
    case Command::HelpSearch:
    case Command::BoardGuide:
    case Command::HelpTopics:
    case Command::HelpAbout:
    case Command::HelpEnglish:
    case Command::ReLoad:
        return;
    }
}

void ToolbarCommands::runMenuCommand(Command item)
{
    // Events run first, as for every toolbar click; the window blocks the
    // commands meanwhile, so a click that arrives now is not run inside this one.
    m_window.setDispatching(true);
    QCoreApplication::processEvents();
    m_reporter.setStatusText(StatusPanel::Messages, QString());
    m_window.setDispatching(false);
    m_window.action(item)->trigger();
}

}
