// SPDX-License-Identifier: MIT
#include "shell/commands.h"

#include <QCoreApplication>

#include <iterator>

namespace zentrik {

namespace {

// A menu item that stays usable while a device command runs.
constexpr CommandEntry item(Command command, const char *name, const char *caption)
{
    // The members left out take CommandEntry's defaults. The icon has to come out as 0, since that
    // is what marks a menu item, and buttonsComeLast() checks it.
    return {command, name, caption};
}

// A menu item that is off while a device command runs.
constexpr CommandEntry guardedItem(Command command, const char *name, const char *caption, QKeyCombination shortcut = {})
{
    // The null tooltip and the icon of 0 are spelled out only to reach the last member, the flag
    // that turns the command off while the device is busy.
    return {command, name, caption, nullptr, shortcut, 0, true};
}

// A toolbar button; every one is off while a device command runs.
constexpr CommandEntry button(Command command, const char *key, const char *caption, const char *toolTip, int icon)
{
    // The icon must not be 0: isToolbarButton() tells a button by it, and through that the
    // translation context is chosen.
    return {command, key, caption, toolTip, {}, icon, true};
}

// A row's position is its command's number, so a new row goes exactly where the enum has its
// command. The texts stay untranslated here: QT_TRANSLATE_NOOP only marks them for the translation
// tools, and its context has to be the one context() returns for that row, or the lookup misses
// and the source text is shown.
constexpr CommandEntry kCommands[] = {
    guardedItem(Command::FileOpen, "mnuFileOpen", QT_TRANSLATE_NOOP("Menus", "コード/データファイルを開く(&O)"),
                Qt::CTRL | Qt::Key_O),
    guardedItem(Command::FileOpenCode, "mnuFileOpenCode", QT_TRANSLATE_NOOP("Menus", "コードファイルを開く")),
    guardedItem(Command::FileOpenData, "mnuFileOpenData", QT_TRANSLATE_NOOP("Menus", "データファイルを開く")),
    guardedItem(Command::FileSave, "mnuFileSave", QT_TRANSLATE_NOOP("Menus", "上書き保存(&S)")),
    guardedItem(Command::FileSaveAs, "mnuFileSaveAs",
                QT_TRANSLATE_NOOP("Menus", "コード/データファイルを別名で保存(&A)"), Qt::CTRL | Qt::Key_S),
    guardedItem(Command::FileSaveAsCode, "mnuFileSaveAsCode", QT_TRANSLATE_NOOP("Menus", "コードファイルを別名で保存")),
    guardedItem(Command::FileSaveAsData, "mnuFileSaveAsData", QT_TRANSLATE_NOOP("Menus", "データファイルを別名で保存")),
    item(Command::FileExit, "mnuFileExit", QT_TRANSLATE_NOOP("Menus", "終了(&X)")),
    guardedItem(Command::ComPortSelect, "mmuCominucation", QT_TRANSLATE_NOOP("Menus", "COMポート選択(&C)")),
    guardedItem(Command::LedOn, "mmuLEDon", QT_TRANSLATE_NOOP("Menus", "ライターのLEDオン(&O)")),
    guardedItem(Command::LedOff, "mmuLEDoff", QT_TRANSLATE_NOOP("Menus", "ライターのLEDオフ(&F)")),
    // Checkable; read when a Program starts, so a change during one is for the next.
    item(Command::FastProgram, "mnuFastProgram", QT_TRANSLATE_NOOP("Menus", "高速プログラム(空白をスキップ)(&S)")),
    item(Command::ViewToolbar, "mnuViewToolbar", QT_TRANSLATE_NOOP("Menus", "ツールバー(&T)")),
    item(Command::ViewStatusBar, "mnuViewStatusBar", QT_TRANSLATE_NOOP("Menus", "ステータスバー(&B)")),
    guardedItem(Command::ViewOptions, "mnuViewOptions", QT_TRANSLATE_NOOP("Menus", "オプション(&O)...")),
    item(Command::WindowRearrange, "mmuWindowReDrow", QT_TRANSLATE_NOOP("Menus", "ウインドウの再整列")),
    item(Command::OpenSettingWindow, "mmuOpenSettingWindow", QT_TRANSLATE_NOOP("Menus", "設定ウインドウを開く")),
    item(Command::OpenProgramWindow, "mmuOpenProgramWindow",
         QT_TRANSLATE_NOOP("Menus", "プログラムメモリウインドウを開く")),
    item(Command::OpenEepromWindow, "mmuOpenEEpromWindow",
         QT_TRANSLATE_NOOP("Menus", "EEPROMデータメモリウインドウを開く")),
    item(Command::WindowCascade, "mnuWindowCascade", QT_TRANSLATE_NOOP("Menus", "重ねて表示(&C)")),
    item(Command::WindowTileHorizontal, "mnuWindowTileHorizontal", QT_TRANSLATE_NOOP("Menus", "上下に並べて表示(&H)")),
    item(Command::WindowTileVertical, "mnuWindowTileVertical", QT_TRANSLATE_NOOP("Menus", "左右に並べて表示(&V)")),
    item(Command::WindowArrangeIcons, "mnuWindowArrangeIcons", QT_TRANSLATE_NOOP("Menus", "アイコンの整列(&A)")),
    item(Command::OpenProductionWindow, "mmuOpenProductionWindow", QT_TRANSLATE_NOOP("Menus", "量産ウインドウを開く")),
    item(Command::HelpContents, "mnuHelpContents", QT_TRANSLATE_NOOP("Menus", "目次(&C)")),
    item(Command::HelpSearch, "mnuHelpSearch", QT_TRANSLATE_NOOP("Menus", "トピックの検索(&S)...")),
    guardedItem(Command::BoardGuide, "mmuIndex", QT_TRANSLATE_NOOP("Menus", "ボードの修正(&8)")),
    item(Command::HelpTopics, "mnuHelpSub", QT_TRANSLATE_NOOP("Menus", "ヘルプ(&H)")),
    guardedItem(Command::HelpAbout, "mnuHelpAbout", QT_TRANSLATE_NOOP("Menus", "バージョン情報(&A)")),
    // A language's name reads the same in every language. It opens a notice.
    guardedItem(Command::HelpEnglish, "mnuHelpEnglish", QT_TRANSLATE_NOOP("Menus", "English")),
    guardedItem(Command::ReLoad, "mnuReLoad", QT_TRANSLATE_NOOP("Menus", "【HEXファイルの再ロード】(&R)")),

    button(Command::OpenButton, "Open", QT_TRANSLATE_NOOP("Toolbar", "開く"),
           QT_TRANSLATE_NOOP("Toolbar", "コード/データファイルを開く"), 1),
    button(Command::SaveButton, "Save", QT_TRANSLATE_NOOP("Toolbar", "保存"),
           QT_TRANSLATE_NOOP("Toolbar", "コード/データファイルを名前をつけて保存"), 2),
    button(Command::ReLoadButton, "ReLoad", QT_TRANSLATE_NOOP("Toolbar", "ReLoad"),
           QT_TRANSLATE_NOOP("Toolbar", "HEXファイルの再ロード"), 3),
    button(Command::ProgramButton, "Program", QT_TRANSLATE_NOOP("Toolbar", "Program"),
           QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリのプログラム"), 4),
    button(Command::ReadButton, "Read", QT_TRANSLATE_NOOP("Toolbar", "Read"),
           QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリのリード"), 5),
    button(Command::VerifyButton, "Verify", QT_TRANSLATE_NOOP("Toolbar", "Verify"),
           QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリのベリファイ"), 6),
    button(Command::EraseButton, "Erase", QT_TRANSLATE_NOOP("Toolbar", "Erase"),
           QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリ Lock/Fuseビット消去"), 7),
    button(Command::ClearButton, "Clear", QT_TRANSLATE_NOOP("Toolbar", "ﾊﾞｯﾌｧｸﾘｱ"),
           QT_TRANSLATE_NOOP("Toolbar", "PCバッファクリア"), 8),
    // Picture 9 belongs to no button.
    button(Command::ComSelectButton, "ComSelect", QT_TRANSLATE_NOOP("Toolbar", "COM選択"), nullptr, 10),
};

// Looking a command up is indexing: each row sits at its command's place.
constexpr bool rowsInCommandOrder()
{
    for (int i = 0; i < int(std::size(kCommands)); ++i) {
        // FileOpen has to be 0, FileOpenCode 1 and so on; two swapped rows would give each command
        // the other's caption and busy rule.
        if (int(kCommands[i].command) != i)
            return false;
    }
    return true;
}

// The toolbar's handlers are indexed from the first button on.
constexpr bool buttonsComeLast()
{
    for (int i = 0; i < int(std::size(kCommands)); ++i) {
        // Compares two yes/no answers, so it fails both for a menu item among the buttons and for
        // a button without an icon. The 31 menu items fill places 0 to 30, which puts OpenButton,
        // with icon 1, at 31.
        if ((kCommands[i].icon != 0) != (i >= int(kFirstToolbarButton)))
            return false;
    }
    return true;
}

// The order check walks only the rows that exist, so it cannot notice missing ones at the end.
// With a row short, allCommands() would hand out a command that indexes past the table.
static_assert(std::size(kCommands) == kCommandCount, "every command has exactly one row");
// Makes the unchecked indexing in commandEntry() valid, and shows that the enum's values run from
// 0 without gaps.
static_assert(rowsInCommandOrder(), "the rows follow the order of the enum");
static_assert(buttonsComeLast(), "the toolbar's buttons follow every menu item");

// Must agree with the context named in the table's QT_TRANSLATE_NOOP marks: "Toolbar" for the
// button rows, "Menus" for the rest.
const char *context(Command command)
{
    return isToolbarButton(command) ? "Toolbar" : "Menus";
}

}

const CommandEntry &commandEntry(Command command)
{
    // There is no range check, so the command has to be a real enumerator; a number cast from
    // elsewhere must be below kCommandCount. The reference is to a constant in static storage and
    // stays valid for the whole run.
    return kCommands[int(command)];
}

bool offWhileProductionHolds(Command command)
{
    // Starts from the busy rule and exempts the about box and the English notice, which are off
    // during a device command but stay usable here. FileExit, for one, is false already because
    // its row is not guarded.
    return commandEntry(command).offWhileBusy && command != Command::HelpAbout && command != Command::HelpEnglish;
}

bool isToolbarButton(Command command)
{
    // Icon numbers only tell buttons from menu items; they are not positions, as ComSelectButton
    // has icon 10 but is the ninth button.
    return commandEntry(command).icon != 0;
}

QString commandCaption(Command command)
{
    // Looked up on each call, so text fetched after a translator is installed is in the new
    // language, while text fetched earlier has to be asked for again. Without a translation the
    // Japanese or English source text comes back.
    return QCoreApplication::translate(context(command), commandEntry(command).caption);
}

QString commandToolTip(Command command)
{
    const char *toolTip = commandEntry(command).toolTip;
    // Rows without a tooltip, such as ComSelectButton and the guarded menu items, give a null
    // string instead of passing a null pointer to translate().
    return toolTip ? QCoreApplication::translate(context(command), toolTip) : QString();
}

std::array<Command, kCommandCount> allCommands()
{
    std::array<Command, kCommandCount> commands{};
    // Casting the counter is valid because the static_asserts tie the numbers 0 to kCommandCount -
    // 1 to the table's rows. The result is therefore in table order, menu items first and buttons
    // after them.
    for (int i = 0; i < kCommandCount; ++i)
        commands[i] = Command(i);
    return commands;
}

}
