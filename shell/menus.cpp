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

// Each caption spelled out in QT_TRANSLATE_NOOP: lupdate does not expand macros.
const MenuEntry kMenuTree[] = {
    {Kind::Menu, "mnuFile", QT_TRANSLATE_NOOP("Menus", "ファイル(&F)")},
    {Kind::Item, "mnuFileOpen", QT_TRANSLATE_NOOP("Menus", "コード/データファイルを開く(&O)"), true, false, Qt::CTRL | Qt::Key_O},
    {Kind::Item, "mnuFileOpenCode", QT_TRANSLATE_NOOP("Menus", "コードファイルを開く")},
    {Kind::Item, "mnuFileOpenData", QT_TRANSLATE_NOOP("Menus", "データファイルを開く")},
    {Kind::Separator, "mnuFileBarx", nullptr},
    {Kind::Item, "mnuFileSave", QT_TRANSLATE_NOOP("Menus", "上書き保存(&S)")},
    {Kind::Separator, "mnuFileBarxxx", nullptr},
    {Kind::Item, "mnuFileSaveAs", QT_TRANSLATE_NOOP("Menus", "コード/データファイルを別名で保存(&A)"), true, false, Qt::CTRL | Qt::Key_S},
    {Kind::Item, "mnuFileSaveAsCode", QT_TRANSLATE_NOOP("Menus", "コードファイルを別名で保存")},
    {Kind::Item, "mnuFileSaveAsData", QT_TRANSLATE_NOOP("Menus", "データファイルを別名で保存")},
    {Kind::Separator, "mnuFileBar2", nullptr},
    {Kind::Item, "mnuFileExit", QT_TRANSLATE_NOOP("Menus", "終了(&X)")},

    {Kind::Menu, "mmuComCheck", QT_TRANSLATE_NOOP("Menus", "通信チェック(&C)")},
    {Kind::Item, "mmuCominucation", QT_TRANSLATE_NOOP("Menus", "COMポート選択(&C)")},
    {Kind::Separator, "mnuFileBary", nullptr, false},
    {Kind::Item, "mmuLEDon", QT_TRANSLATE_NOOP("Menus", "ライターのLEDオン(&O)"), false},
    {Kind::Item, "mmuLEDoff", QT_TRANSLATE_NOOP("Menus", "ライターのLEDオフ(&F)"), false},

    {Kind::Menu, "mnuView", QT_TRANSLATE_NOOP("Menus", "表示(&V)")},
    {Kind::Item, "mnuViewToolbar", QT_TRANSLATE_NOOP("Menus", "ツールバー(&T)"), true, true},
    {Kind::Item, "mnuViewStatusBar", QT_TRANSLATE_NOOP("Menus", "ステータスバー(&B)"), true, true},
    {Kind::Separator, "mnuViewBar2", nullptr, false},
    {Kind::Item, "mnuViewOptions", QT_TRANSLATE_NOOP("Menus", "オプション(&O)..."), false},

    {Kind::Menu, "mnuWindow", QT_TRANSLATE_NOOP("Menus", "ウインドウ(&W)")},
    {Kind::Item, "mmuWindowReDrow", QT_TRANSLATE_NOOP("Menus", "ウインドウの再整列")},
    {Kind::Separator, "mnuFileBarz", nullptr},
    {Kind::Item, "mmuOpenSettingWindow", QT_TRANSLATE_NOOP("Menus", "設定ウインドウを開く")},
    {Kind::Item, "mmuOpenProgramWindow", QT_TRANSLATE_NOOP("Menus", "プログラムメモリウインドウを開く")},
    {Kind::Item, "mmuOpenEEpromWindow", QT_TRANSLATE_NOOP("Menus", "EEPROMデータメモリウインドウを開く")},
    {Kind::Separator, "mnuWindowBar1", nullptr, false},
    {Kind::Item, "mnuWindowCascade", QT_TRANSLATE_NOOP("Menus", "重ねて表示(&C)"), false},
    {Kind::Item, "mnuWindowTileHorizontal", QT_TRANSLATE_NOOP("Menus", "上下に並べて表示(&H)"), false},
    {Kind::Item, "mnuWindowTileVertical", QT_TRANSLATE_NOOP("Menus", "左右に並べて表示(&V)"), false},
    {Kind::Item, "mnuWindowArrangeIcons", QT_TRANSLATE_NOOP("Menus", "アイコンの整列(&A)"), false},

    {Kind::Menu, "mnuHelp", QT_TRANSLATE_NOOP("Menus", "ヘルプ(&H)")},
    {Kind::Item, "mnuHelpContents", QT_TRANSLATE_NOOP("Menus", "目次(&C)"), false},
    {Kind::Item, "mnuHelpSearch", QT_TRANSLATE_NOOP("Menus", "トピックの検索(&S)..."), false},
    {Kind::Item, "mmuIndex", QT_TRANSLATE_NOOP("Menus", "ボードの修正(&8)")},
    {Kind::Separator, "mnuHelpBar1", nullptr},
    {Kind::Item, "mnuHelpSub", QT_TRANSLATE_NOOP("Menus", "ヘルプ(&H)")},
    {Kind::Item, "mnuHelpAbout", QT_TRANSLATE_NOOP("Menus", "バージョン情報(&A)")},
    {Kind::Separator, "mnuHelpBar2", nullptr},
    // A language's name reads the same in every language.
    {Kind::Item, "mnuHelpEnglish", QT_TRANSLATE_NOOP("Menus", "English")},

    {Kind::BarCommand, "mnuReLoad", QT_TRANSLATE_NOOP("Menus", "【HEXファイルの再ロード】(&R)")},
};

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
