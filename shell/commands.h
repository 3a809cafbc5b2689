// SPDX-License-Identifier: MIT
#pragma once

#include <QKeyCombination>
#include <QString>

#include <array>

class QAction;

namespace zentrik {

// Every command of the main window: one per menu item and one per toolbar
// button. The window, the menus, the toolbar and the handlers name their
// actions by these, never by their object names.
enum class Command {
    FileOpen,
    FileOpenCode,
    FileOpenData,
    FileSave,
    FileSaveAs,
    FileSaveAsCode,
    FileSaveAsData,
    FileExit,
    ComPortSelect,
    LedOn,
    LedOff,
    FastProgram,
    ViewToolbar,
    ViewStatusBar,
    ViewOptions,
    WindowRearrange,
    OpenSettingWindow,
    OpenProgramWindow,
    OpenEepromWindow,
    WindowCascade,
    WindowTileHorizontal,
    WindowTileVertical,
    WindowArrangeIcons,
    OpenProductionWindow,
    HelpContents,
    HelpSearch,
    BoardGuide,
    HelpTopics,
    HelpAbout,
    HelpEnglish,
    ReLoad,  // on the menu bar itself
    // The toolbar's buttons, last.
    OpenButton,
    SaveButton,
    ReLoadButton,
    ProgramButton,
    ReadButton,
    VerifyButton,
    EraseButton,
    ClearButton,
    ComSelectButton,
};

inline constexpr int kCommandCount = int(Command::ComSelectButton) + 1;
inline constexpr Command kFirstToolbarButton = Command::OpenButton;
inline constexpr int kToolbarButtonCount = kCommandCount - int(kFirstToolbarButton);

struct CommandEntry
{
    Command command;
    // The action's object name; a toolbar button's is its key ("Program").
    const char *objectName;
    // Source texts: a menu item's in the context "Menus", a button's in "Toolbar".
    const char *caption;
    const char *toolTip = nullptr;  // nullptr: none
    QKeyCombination shortcut = {};
    int icon = 0;  // the toolbar picture number; 0 for a menu item
    // Off while a device command runs: it reaches the writer, changes the
    // images or opens a modal window.
    bool offWhileBusy = false;
};

const CommandEntry &commandEntry(Command command);
// Off while the production window holds the writers (a locked job, or a run
// in work): every command that reaches a writer or changes the images or the
// settings (About and the language stay).
bool offWhileProductionHolds(Command command);
bool isToolbarButton(Command command);
QString commandCaption(Command command);
// Empty when the command has none.
QString commandToolTip(Command command);
// Every command, in the order of the enum.
std::array<Command, kCommandCount> allCommands();

// The action made for each command, by command.
class CommandActions
{
public:
    QAction *operator[](Command command) const { return m_actions[std::size_t(command)]; }
    void set(Command command, QAction *action) { m_actions[std::size_t(command)] = action; }

private:
    std::array<QAction *, kCommandCount> m_actions{};
};

}
