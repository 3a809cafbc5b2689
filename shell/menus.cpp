// SPDX-License-Identifier: MIT
#include "shell/menus.h"

#include "shell/commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace zentrik {

namespace {

// Builds the menu bar from a flat table, in which an entry's kind tells where it goes and its
// position tells which menu it belongs to. Small constexpr helpers write the table rows, and one
// loop walks them in order, making the Qt actions and recording those that carry a command in the
// caller's CommandActions. That record is how other code reaches an action later, so the bar has
// to be built before anything is connected to or enabled through it.
enum class Kind {
    Menu,        // a top-level entry that opens its menu
    WindowMenu,  // the same, for the menu that lists the open children
    Item,        // a command in the last menu
    Separator,   // a line in the last menu
    BarCommand,  // a command on the menu bar itself
};

// The helpers below fill this by position, so a change in the order of the fields must be carried
// into each of them.
struct MenuEntry
{
    Kind kind;
    Command command = {};           // Item and BarCommand
    const char *name = nullptr;     // Menu and Separator
    const char *caption = nullptr;  // Menu, a source text of the context "Menus"
    bool shown = true;
    bool ticked = false;
};

// The command stays value-initialized here and in separator(); the loop reads it for Item and
// BarCommand only.
constexpr MenuEntry menu(const char *name, const char *caption, Kind kind = Kind::Menu)
{
    return {kind, {}, name, caption};
}

constexpr MenuEntry item(Command command, bool shown = true)
{
    return {Kind::Item, command, nullptr, nullptr, shown};
}

constexpr MenuEntry tickedItem(Command command)
{
    return {Kind::Item, command, nullptr, nullptr, true, true};
}

constexpr MenuEntry separator(const char *name, bool shown = true)
{
    return {Kind::Separator, {}, name, nullptr, shown};
}

constexpr MenuEntry barCommand(Command command)
{
    return {Kind::BarCommand, command};
}

// Passed as the `shown` argument, hence false.
constexpr bool kHidden = false;

// The order is the order on screen, and items and separators join the nearest menu entry above
// them. The first row must therefore be a menu. The captions are only marked for translation here;
// the lookup happens when the bar is built.
const MenuEntry kMenuTree[] = {
    menu("mnuFile", QT_TRANSLATE_NOOP("Menus", "ファイル(&F)")),
    item(Command::FileOpen),
    item(Command::FileOpenCode),
    item(Command::FileOpenData),
    separator("mnuFileBarx"),
    item(Command::FileSave),
    separator("mnuFileBarxxx"),
    item(Command::FileSaveAs),
    item(Command::FileSaveAsCode),
    item(Command::FileSaveAsData),
    separator("mnuFileBar2"),
    item(Command::FileExit),

    menu("mmuComCheck", QT_TRANSLATE_NOOP("Menus", "通信チェック(&C)")),
    item(Command::ComPortSelect),
    separator("mnuFileBary", kHidden),
    item(Command::LedOn, kHidden),
    item(Command::LedOff, kHidden),
    separator("mnuComCheckBar2"),
    item(Command::FastProgram),

    menu("mnuView", QT_TRANSLATE_NOOP("Menus", "表示(&V)")),
    tickedItem(Command::ViewToolbar),
    tickedItem(Command::ViewStatusBar),
    separator("mnuViewBar2", kHidden),
    item(Command::ViewOptions, kHidden),

    menu("mnuWindow", QT_TRANSLATE_NOOP("Menus", "ウインドウ(&W)"), Kind::WindowMenu),
    item(Command::WindowRearrange),
    separator("mnuFileBarz"),
    item(Command::OpenSettingWindow),
    item(Command::OpenProgramWindow),
    item(Command::OpenEepromWindow),
    separator("mnuWindowBar1", kHidden),
    item(Command::WindowCascade, kHidden),
    item(Command::WindowTileHorizontal, kHidden),
    item(Command::WindowTileVertical, kHidden),
    item(Command::WindowArrangeIcons, kHidden),
    separator("mnuWindowBarProduction"),
    item(Command::OpenProductionWindow),

    menu("mnuHelp", QT_TRANSLATE_NOOP("Menus", "ヘルプ(&H)")),
    item(Command::HelpContents, kHidden),
    item(Command::HelpSearch, kHidden),
    item(Command::BoardGuide),
    separator("mnuHelpBar1"),
    item(Command::HelpTopics),
    item(Command::HelpAbout),
    separator("mnuHelpBar2"),
    item(Command::HelpEnglish),

    barCommand(Command::ReLoad),
};

// Shared by menu items and bar commands, so both get their name, shortcut and record in the same
// way.
QAction *commandAction(QAction *action, Command command, CommandActions &actions)
{
    const CommandEntry &entry = commandEntry(command);
    action->setObjectName(QString::fromLatin1(entry.objectName));
    // A default-constructed combination stands for no shortcut, and the action is then left
    // without one.
    if (entry.shortcut != QKeyCombination())
        action->setShortcut(QKeySequence(entry.shortcut));
    actions.set(command, action);
    return action;
}

}

QMenu *buildMenus(QMenuBar *menuBar, CommandActions &actions)
{
    QMenu *windowMenu = nullptr;
    // The menu being filled; null until the first menu entry has been reached.
    QMenu *menu = nullptr;
    for (const MenuEntry &entry : kMenuTree) {
        QAction *action = nullptr;
        switch (entry.kind) {
        case Kind::Menu:
        case Kind::WindowMenu:
            // Translated once, at this moment, so the translator must already be installed.
            menu = menuBar->addMenu(QCoreApplication::translate("Menus", entry.caption));
            menu->setObjectName(QString::fromLatin1(entry.name));
            action = menu->menuAction();
            // The menu and the action that opens it share one object name.
            action->setObjectName(menu->objectName());
            if (entry.kind == Kind::WindowMenu)
                windowMenu = menu;
            break;
        case Kind::Item:
            action = commandAction(menu->addAction(commandCaption(entry.command)), entry.command, actions);
            break;
        case Kind::Separator:
            action = menu->addSeparator();
            action->setObjectName(QString::fromLatin1(entry.name));
            break;
        case Kind::BarCommand:
            action = commandAction(menuBar->addAction(commandCaption(entry.command)), entry.command, actions);
            break;
        }
        // For a menu entry this is the action on the bar, so hiding it would hide the whole menu.
        // Hidden commands are still recorded, which lets them be connected like the others.
        action->setVisible(entry.shown);
        if (entry.ticked) {
            // Checkable has to come first, since setChecked() has no effect on an action that is
            // not checkable.
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    return windowMenu;
}

}
