#include "shell/menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace zentrik {

namespace {

enum class Kind {
    Menu,        // a top-level entry that opens its menu
    Item,        // an item of the last menu
    Separator,   // an item of the last menu, caption "-"
    BarCommand,  // a command on the menu bar itself
};

struct MenuEntry
{
    Kind kind;
    const char *name;
    const char *caption;
    bool shown = true;
    bool ticked = false;
    QKeyCombination shortcut = {};
};

#define MENU_TEXT(text) QT_TRANSLATE_NOOP("Menus", text)

const MenuEntry kMenuTree[] = {
    {Kind::Menu, "mnuFile", MENU_TEXT("ファイル(&F)")},
    {Kind::Item, "mnuFileOpen", MENU_TEXT("コード/データファイルを開く(&O)"), true, false, Qt::CTRL | Qt::Key_O},
    {Kind::Item, "mnuFileOpenCode", MENU_TEXT("コードファイルを開く")},
    {Kind::Item, "mnuFileOpenData", MENU_TEXT("データファイルを開く")},
    {Kind::Separator, "mnuFileBarx", nullptr},
    {Kind::Item, "mnuFileSave", MENU_TEXT("上書き保存(&S)")},
    {Kind::Separator, "mnuFileBarxxx", nullptr},
    {Kind::Item, "mnuFileSaveAs", MENU_TEXT("コード/データファイルを別名で保存(&A)"), true, false, Qt::CTRL | Qt::Key_S},
    {Kind::Item, "mnuFileSaveAsCode", MENU_TEXT("コードファイルを別名で保存")},
    {Kind::Item, "mnuFileSaveAsData", MENU_TEXT("データファイルを別名で保存")},
    {Kind::Separator, "mnuFileBar2", nullptr},
    {Kind::Item, "mnuFileExit", MENU_TEXT("終了(&X)")},

    {Kind::Menu, "mmuComCheck", MENU_TEXT("通信チェック(&C)")},
    {Kind::Item, "mmuCominucation", MENU_TEXT("COMポート選択(&C)")},
    {Kind::Separator, "mnuFileBary", nullptr, false},
    {Kind::Item, "mmuLEDon", MENU_TEXT("ライターのLEDオン(&O)"), false},
    {Kind::Item, "mmuLEDoff", MENU_TEXT("ライターのLEDオフ(&F)"), false},

    {Kind::Menu, "mnuView", MENU_TEXT("表示(&V)")},
    {Kind::Item, "mnuViewToolbar", MENU_TEXT("ツールバー(&T)"), true, true},
    {Kind::Item, "mnuViewStatusBar", MENU_TEXT("ステータスバー(&B)"), true, true},
    {Kind::Separator, "mnuViewBar2", nullptr, false},
    {Kind::Item, "mnuViewOptions", MENU_TEXT("オプション(&O)..."), false},

    {Kind::Menu, "mnuWindow", MENU_TEXT("ウインドウ(&W)")},
    {Kind::Item, "mmuWindowReDrow", MENU_TEXT("ウインドウの再整列")},
    {Kind::Separator, "mnuFileBarz", nullptr},
    {Kind::Item, "mmuOpenSettingWindow", MENU_TEXT("設定ウインドウを開く")},
    {Kind::Item, "mmuOpenProgramWindow", MENU_TEXT("プログラムメモリウインドウを開く")},
    {Kind::Item, "mmuOpenEEpromWindow", MENU_TEXT("EEPROMデータメモリウインドウを開く")},
    {Kind::Separator, "mnuWindowBar1", nullptr, false},
    {Kind::Item, "mnuWindowCascade", MENU_TEXT("重ねて表示(&C)"), false},
    {Kind::Item, "mnuWindowTileHorizontal", MENU_TEXT("上下に並べて表示(&H)"), false},
    {Kind::Item, "mnuWindowTileVertical", MENU_TEXT("左右に並べて表示(&V)"), false},
    {Kind::Item, "mnuWindowArrangeIcons", MENU_TEXT("アイコンの整列(&A)"), false},

    {Kind::Menu, "mnuHelp", MENU_TEXT("ヘルプ(&H)")},
    {Kind::Item, "mnuHelpContents", MENU_TEXT("目次(&C)"), false},
    {Kind::Item, "mnuHelpSearch", MENU_TEXT("トピックの検索(&S)..."), false},
    {Kind::Item, "mmuIndex", MENU_TEXT("ボードの修正(&8)")},
    {Kind::Separator, "mnuHelpBar1", nullptr},
    {Kind::Item, "mnuHelpSub", MENU_TEXT("ヘルプ(&H)")},
    {Kind::Item, "mnuHelpAbout", MENU_TEXT("バージョン情報(&A)")},

    {Kind::BarCommand, "mnuReLoad", MENU_TEXT("【HEXファイルの再ロード】(&R)")},
};

#undef MENU_TEXT

QString caption(const MenuEntry &entry)
{
    return QCoreApplication::translate("Menus", entry.caption);
}

}

void buildMenus(QMenuBar *menuBar)
{
    QMenu *menu = nullptr;
    for (const MenuEntry &entry : kMenuTree) {
        QAction *action = nullptr;
        switch (entry.kind) {
        case Kind::Menu:
            menu = menuBar->addMenu(caption(entry));
            menu->setObjectName(QString::fromLatin1(entry.name));
            action = menu->menuAction();
            break;
        case Kind::Item:
            action = menu->addAction(caption(entry));
            break;
        case Kind::Separator:
            action = menu->addSeparator();
            break;
        case Kind::BarCommand:
            action = menuBar->addAction(caption(entry));
            break;
        }
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setVisible(entry.shown);
        if (entry.ticked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (entry.shortcut != QKeyCombination())
            action->setShortcut(QKeySequence(entry.shortcut));
    }
}

}
