// SPDX-License-Identifier: MIT
#include "shell/mainwindow.h"
#include "shell/statusbar.h"
#include "tests/shell/shellrig.h"
#include "windowbase/icons.h"
#include "windowbase/twips.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <iterator>
#include <utility>

using namespace zentrik;

namespace {

// One row of kMenuTree. menuItem() checks each row by itself and menuOrder() relies on their
// sequence, so rows must stand in the order of the program's menus. A row that stops at ticked is
// checkable exactly when it is ticked; mnuFastProgram and mnuHelpEnglish state it themselves
// because they start unticked.
struct ExpectedItem
{
    const char *menu;  // the top-level entry it belongs to; nullptr for the menu bar itself
    const char *name;
    const char *caption;  // "-" for a separator
    bool shown;
    bool ticked;
    bool checkable = ticked;  // a tick the user may set, unset at first
};

// The menu tree, in order, as the program shows it.
const ExpectedItem kMenuTree[] = {
    {nullptr, "mnuFile", "ファイル(&F)", true, false},
    {"mnuFile", "mnuFileOpen", "コード/データファイルを開く(&O)", true, false},
    {"mnuFile", "mnuFileOpenCode", "コードファイルを開く", true, false},
    {"mnuFile", "mnuFileOpenData", "データファイルを開く", true, false},
    {"mnuFile", "mnuFileBarx", "-", true, false},
    {"mnuFile", "mnuFileSave", "上書き保存(&S)", true, false},
    {"mnuFile", "mnuFileBarxxx", "-", true, false},
    {"mnuFile", "mnuFileSaveAs", "コード/データファイルを別名で保存(&A)", true, false},
    {"mnuFile", "mnuFileSaveAsCode", "コードファイルを別名で保存", true, false},
    {"mnuFile", "mnuFileSaveAsData", "データファイルを別名で保存", true, false},
    {"mnuFile", "mnuFileBar2", "-", true, false},
    {"mnuFile", "mnuFileExit", "終了(&X)", true, false},
    {nullptr, "mmuComCheck", "通信チェック(&C)", true, false},
    {"mmuComCheck", "mmuCominucation", "COMポート選択(&C)", true, false},
    {"mmuComCheck", "mnuFileBary", "-", false, false},
    {"mmuComCheck", "mmuLEDon", "ライターのLEDオン(&O)", false, false},
    {"mmuComCheck", "mmuLEDoff", "ライターのLEDオフ(&F)", false, false},
    {"mmuComCheck", "mnuComCheckBar2", "-", true, false},
    {"mmuComCheck", "mnuFastProgram", "高速プログラム(空白をスキップ)(&S)", true, false, true},
    {nullptr, "mnuView", "表示(&V)", true, false},
    {"mnuView", "mnuViewToolbar", "ツールバー(&T)", true, true},
    {"mnuView", "mnuViewStatusBar", "ステータスバー(&B)", true, true},
    {"mnuView", "mnuViewBar2", "-", false, false},
    {"mnuView", "mnuViewOptions", "オプション(&O)...", false, false},
    {nullptr, "mnuWindow", "ウインドウ(&W)", true, false},
    {"mnuWindow", "mmuWindowReDrow", "ウインドウの再整列", true, false},
    {"mnuWindow", "mnuFileBarz", "-", true, false},
    {"mnuWindow", "mmuOpenSettingWindow", "設定ウインドウを開く", true, false},
    {"mnuWindow", "mmuOpenProgramWindow", "プログラムメモリウインドウを開く", true, false},
    {"mnuWindow", "mmuOpenEEpromWindow", "EEPROMデータメモリウインドウを開く", true, false},
    {"mnuWindow", "mnuWindowBar1", "-", false, false},
    {"mnuWindow", "mnuWindowCascade", "重ねて表示(&C)", false, false},
    {"mnuWindow", "mnuWindowTileHorizontal", "上下に並べて表示(&H)", false, false},
    {"mnuWindow", "mnuWindowTileVertical", "左右に並べて表示(&V)", false, false},
    {"mnuWindow", "mnuWindowArrangeIcons", "アイコンの整列(&A)", false, false},
    {"mnuWindow", "mnuWindowBarProduction", "-", true, false},
    {"mnuWindow", "mmuOpenProductionWindow", "量産ウインドウを開く", true, false},
    {nullptr, "mnuHelp", "ヘルプ(&H)", true, false},
    {"mnuHelp", "mnuHelpContents", "目次(&C)", false, false},
    {"mnuHelp", "mnuHelpSearch", "トピックの検索(&S)...", false, false},
    {"mnuHelp", "mmuIndex", "ボードの修正(&8)", true, false},
    {"mnuHelp", "mnuHelpBar1", "-", true, false},
    {"mnuHelp", "mnuHelpSub", "ヘルプ(&H)", true, false},
    {"mnuHelp", "mnuHelpAbout", "バージョン情報(&A)", true, false},
    {"mnuHelp", "mnuHelpBar2", "-", true, false},
    {"mnuHelp", "mnuHelpEnglish", "English", true, false, true},
    {nullptr, "mnuReLoad", "【HEXファイルの再ロード】(&R)", true, false},
};

// One place on the toolbar. A gap has a null key, and toolbarButton() returns before it looks at
// the gap's command, tooltip or image.
struct ExpectedButton
{
    Command command;
    const char *key;  // nullptr: a gap
    const char *caption;
    const char *toolTip;  // nullptr: none
    int image;
};

// Gaps are actions of the toolbar too and count as positions: Open is the 2nd entry, Erase the
// 10th and ComSelect the 18th. The image numbers go from 8 to 10, since no button uses picture 9.
const ExpectedButton kToolbar[] = {
    {{}, nullptr, nullptr, nullptr, 0},
    {Command::OpenButton, "Open", "開く", "コード/データファイルを開く", 1},
    {Command::SaveButton, "Save", "保存", "コード/データファイルを名前をつけて保存", 2},
    {{}, nullptr, nullptr, nullptr, 0},
    {Command::ReLoadButton, "ReLoad", "ReLoad", "HEXファイルの再ロード", 3},
    {{}, nullptr, nullptr, nullptr, 0},
    {Command::ProgramButton, "Program", "Program", "プログラム/EEPROMデータメモリのプログラム", 4},
    {Command::ReadButton, "Read", "Read", "プログラム/EEPROMデータメモリのリード", 5},
    {Command::VerifyButton, "Verify", "Verify", "プログラム/EEPROMデータメモリのベリファイ", 6},
    {Command::EraseButton, "Erase", "Erase", "プログラム/EEPROMデータメモリ Lock/Fuseビット消去", 7},
    {{}, nullptr, nullptr, nullptr, 0},
    {{}, nullptr, nullptr, nullptr, 0},
    {{}, nullptr, nullptr, nullptr, 0},
    {Command::ClearButton, "Clear", "ﾊﾞｯﾌｧｸﾘｱ", "PCバッファクリア", 8},
    {{}, nullptr, nullptr, nullptr, 0},
    {{}, nullptr, nullptr, nullptr, 0},
    {{}, nullptr, nullptr, nullptr, 0},
    {Command::ComSelectButton, "ComSelect", "COM選択", nullptr, 10},
};

// Each command and the name of its item or the key of its button.
const std::pair<Command, const char *> kCommandNames[] = {
    {Command::FileOpen, "mnuFileOpen"},
    {Command::FileOpenCode, "mnuFileOpenCode"},
    {Command::FileOpenData, "mnuFileOpenData"},
    {Command::FileSave, "mnuFileSave"},
    {Command::FileSaveAs, "mnuFileSaveAs"},
    {Command::FileSaveAsCode, "mnuFileSaveAsCode"},
    {Command::FileSaveAsData, "mnuFileSaveAsData"},
    {Command::FileExit, "mnuFileExit"},
    {Command::ComPortSelect, "mmuCominucation"},
    {Command::LedOn, "mmuLEDon"},
    {Command::LedOff, "mmuLEDoff"},
    {Command::FastProgram, "mnuFastProgram"},
    {Command::ViewToolbar, "mnuViewToolbar"},
    {Command::ViewStatusBar, "mnuViewStatusBar"},
    {Command::ViewOptions, "mnuViewOptions"},
    {Command::WindowRearrange, "mmuWindowReDrow"},
    {Command::OpenSettingWindow, "mmuOpenSettingWindow"},
    {Command::OpenProgramWindow, "mmuOpenProgramWindow"},
    {Command::OpenEepromWindow, "mmuOpenEEpromWindow"},
    {Command::WindowCascade, "mnuWindowCascade"},
    {Command::WindowTileHorizontal, "mnuWindowTileHorizontal"},
    {Command::WindowTileVertical, "mnuWindowTileVertical"},
    {Command::WindowArrangeIcons, "mnuWindowArrangeIcons"},
    {Command::OpenProductionWindow, "mmuOpenProductionWindow"},
    {Command::HelpContents, "mnuHelpContents"},
    {Command::HelpSearch, "mnuHelpSearch"},
    {Command::BoardGuide, "mmuIndex"},
    {Command::HelpTopics, "mnuHelpSub"},
    {Command::HelpAbout, "mnuHelpAbout"},
    {Command::HelpEnglish, "mnuHelpEnglish"},
    {Command::ReLoad, "mnuReLoad"},
    {Command::OpenButton, "Open"},
    {Command::SaveButton, "Save"},
    {Command::ReLoadButton, "ReLoad"},
    {Command::ProgramButton, "Program"},
    {Command::ReadButton, "Read"},
    {Command::VerifyButton, "Verify"},
    {Command::EraseButton, "Erase"},
    {Command::ClearButton, "Clear"},
    {Command::ComSelectButton, "ComSelect"},
};

// Off while a device command runs: what reaches the writer, changes the
// images or opens a modal window.
const char *const kOffWhileBusy[] = {
    "Open",
    "Save",
    "ReLoad",
    "Program",
    "Read",
    "Verify",
    "Erase",
    "Clear",
    "ComSelect",
    "mnuFileOpen",
    "mnuFileOpenCode",
    "mnuFileOpenData",
    "mnuFileSave",
    "mnuFileSaveAs",
    "mnuFileSaveAsCode",
    "mnuFileSaveAsData",
    "mmuCominucation",
    "mmuLEDon",
    "mmuLEDoff",
    "mnuViewOptions",
    "mmuIndex",
    "mnuHelpAbout",
    "mnuHelpEnglish",
    "mnuReLoad",
};

// The captions are UTF-8 and would be garbled by fromLatin1(), which serves for the plain object
// names. A null pointer gives an empty string, which stands for a gap's caption or a missing
// tooltip.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Icons cannot be compared directly. Drawing both at one size and in one pixel format lets QImage
// compare them by content.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(kToolbarIconSize, kToolbarIconSize).toImage().convertToFormat(QImage::Format_ARGB32);
}

}

// Runs the whole program in a ShellRig and checks its menus, toolbar and status bar against the
// tables above. The tables feed the _data slots, and a few tests walk them as a whole to find
// extra, missing or misplaced entries. Actions are reached in two ways, by object name and through
// window().action(), and both must lead to the same object. Clicks and triggers are then followed
// to their effects, such as a dialog count or a bar that disappears.
class ShellMenusTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellRig> m_rig;

    // Asked for on each use rather than kept, because viewToggles() ends the program and starts it
    // again, after which an old reference would no longer be valid.
    MainWindow &window() { return m_rig->app().mainWindow(); }

private slots:
    // Runs before each data row as well, so every row gets a newly started program and a toggled
    // bar or a closed child cannot affect the next one.
    void init()
    {
        m_rig = std::make_unique<test::ShellRig>();
        QVERIFY(m_rig->start());
    }

    void cleanup() { m_rig.reset(); }

    void menuItem_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("checkable");
        // A null menu becomes an empty string here, which menuItem() takes to mean the menu bar
        // itself.
        for (const ExpectedItem &item : kMenuTree) {
            QTest::newRow(item.name) << QString::fromLatin1(item.menu) << QString::fromLatin1(item.name)
                                     << text(item.caption) << item.shown << item.ticked << item.checkable;
        }
    }

    void menuItem()
    {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, shown);
        QFETCH(bool, ticked);
        QFETCH(bool, checkable);

        // The search goes through the bar's whole object tree, so it finds an item in whatever
        // menu it sits. The holder is therefore checked separately at the end.
        QAction *action = window().menuBar()->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        if (caption == QLatin1String("-"))
            QVERIFY(action->isSeparator());
        else
            QCOMPARE(action->text(), caption);
        QCOMPARE(action->isVisible(), shown);
        QCOMPARE(action->isCheckable(), checkable);
        QCOMPARE(action->isChecked(), ticked);
        // The cast gives both branches of the conditional the same type, as a QMenuBar and a QMenu
        // pointer do not convert to each other.
        QWidget *expectedHolder =
            menu.isEmpty() ? static_cast<QWidget *>(window().menuBar()) : window().menuBar()->findChild<QMenu *>(menu);
        QVERIFY(expectedHolder);
        QVERIFY2(expectedHolder->actions().contains(action), "the item sits in another menu");
    }

    void commandAction_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("name");
        for (const auto &[command, name] : kCommandNames)
            QTest::newRow(name) << command << QString::fromLatin1(name);
    }

    // Each command has its own action, named as its item or its button, and
    // it is the one the menu bar or the toolbar holds.
    void commandAction()
    {
        QFETCH(Command, command);
        QFETCH(QString, name);
        QAction *action = window().action(command);
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        // Compares the objects and not just their names: an action of the right name that is not
        // the one in the menu bar or toolbar would fail here.
        const bool placed = window().toolBar()->actions().contains(action)
                            || window().menuBar()->findChildren<QAction *>(name).contains(action);
        QVERIFY(placed);
    }

    // commandAction() sees only what the table lists, so a new command without a row would go
    // untested. The count makes that show.
    void everyCommandIsListed() { QCOMPARE(int(std::size(kCommandNames)), kCommandCount); }

    // Exactly the guarded commands are off while a device command runs, and
    // all of them come back after it.
    void offWhileACommandRuns()
    {
        // A hidden action counts as off whatever its own state: all are shown here.
        const QList<QAction *> actions = window().menuBar()->findChildren<QAction *>() + window().toolBar()->actions();
        for (QAction *action : actions)
            action->setVisible(true);
        // Collects the names afresh at each call, from the same list of actions. Sorting is needed
        // because the actions come in menu and toolbar order, while kOffWhileBusy has its own.
        const auto offNow = [&actions] {
            QStringList off;
            for (QAction *action : actions) {
                if (!action->isEnabled())
                    off << action->objectName();
            }
            off.sort();
            return off;
        };
        QStringList expected;
        for (const char *name : kOffWhileBusy)
            expected << QString::fromLatin1(name);
        expected.sort();

        window().setCommandRunning(true);
        // Comparing the complete lists finds both a guarded command left on and any other command
        // turned off by mistake.
        QCOMPARE(offNow(), expected);
        window().setCommandRunning(false);
        QCOMPARE(offNow(), QStringList());
    }

    // Every menu holds exactly its items, in the order of the tree.
    void menuOrder()
    {
        QStringList bar;
        for (QAction *action : window().menuBar()->actions())
            bar << action->objectName();
        QStringList expectedBar;
        for (const ExpectedItem &item : kMenuTree) {
            // Rows without a menu are the entries of the bar itself, and their order in the table
            // is the expected order on screen.
            if (!item.menu)
                expectedBar << QString::fromLatin1(item.name);
        }
        QCOMPARE(bar, expectedBar);

        for (const QString &menuName : expectedBar) {
            // Menus carry the same object name as their entry on the bar. mnuReLoad has no menu
            // behind it and is skipped.
            auto *menu = window().menuBar()->findChild<QMenu *>(menuName);
            if (!menu)
                continue;  // the bar's own command
            QStringList items;
            for (QAction *action : menu->actions())
                items << action->objectName();
            QStringList expected;
            for (const ExpectedItem &item : kMenuTree) {
                if (item.menu && menuName == QLatin1String(item.menu))
                    expected << QString::fromLatin1(item.name);
            }
            // actions() includes hidden items, so those are checked for order too. The Window menu
            // has not been opened here, so its entries for the open children, which
            // windowMenuListsChildren() brings in through aboutToShow, are not expected.
            QCOMPARE(items, expected);
        }
    }

    // Ctrl+O and Ctrl+S are the only shortcuts of the menus, and Ctrl+S saves
    // under new names.
    void shortcuts()
    {
        QStringList withShortcut;
        for (QAction *action : window().menuBar()->findChildren<QAction *>()) {
            // Each shortcut is joined to its item's name, so the comparison fails for an extra
            // shortcut as well as for one on the wrong item.
            if (!action->shortcut().isEmpty())
                withShortcut << action->objectName() + QLatin1Char('=') + action->shortcut().toString();
        }
        withShortcut.sort();
        QCOMPARE(withShortcut,
                 QStringList({QStringLiteral("mnuFileOpen=Ctrl+O"), QStringLiteral("mnuFileSaveAs=Ctrl+S")}));

        // Qt delivers shortcuts only within the active window, so the keys would be lost without
        // this wait.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QSignalSpy open(window().action(Command::FileOpen), &QAction::triggered);
        QSignalSpy saveAs(window().action(Command::FileSaveAs), &QAction::triggered);
        QSignalSpy save(window().action(Command::FileSave), &QAction::triggered);
        QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(open.count(), 1);
        QCOMPARE(saveAs.count(), 1);
        // Ctrl+S must reach mnuFileSaveAs alone and leave the plain save untouched.
        QCOMPARE(save.count(), 0);
    }

    // The reload sits on the menu bar and acts on one click, without a menu.
    void reloadIsABarCommand()
    {
        QAction *reload = window().action(Command::ReLoad);
        // An entry with a menu would open it on a click instead of being triggered.
        QVERIFY(!reload->menu());
        QSignalSpy triggered(reload, &QAction::triggered);
        // The bar draws its entries itself and has no widget for each, so the click has to be
        // aimed at the entry's rectangle.
        const QRect place = window().menuBar()->actionGeometry(reload);
        QVERIFY(place.isValid());
        QTest::mouseClick(window().menuBar(), Qt::LeftButton, {}, place.center());
        QCOMPARE(triggered.count(), 1);
    }

    void toolbarButton_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("image");
        int position = 0;
        for (const ExpectedButton &button : kToolbar) {
            ++position;
            // The number keeps the row names unique, since several places share the word gap: the
            // first rows are "1 gap", "2 Open" and "3 Save".
            const QByteArray row = QByteArray::number(position) + ' ' + (button.key ? button.key : "gap");
            QTest::newRow(row.constData()) << position << button.command << QString::fromLatin1(button.key)
                                           << text(button.caption) << text(button.toolTip) << button.image;
        }
    }

    void toolbarButton()
    {
        QFETCH(int, position);
        QFETCH(Command, command);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(int, image);

        QToolBar *toolBar = window().toolBar();
        QCOMPARE(toolBar->objectName(), QStringLiteral("tbToolBar"));
        // Checked first, so that at() below stays in range for all 18 positions, gaps included.
        QCOMPARE(toolBar->actions().size(), 18);
        QAction *action = toolBar->actions().at(position - 1);
        if (key.isEmpty()) {
            // A gap: space, not a button.
            QVERIFY(!qobject_cast<QToolButton *>(toolBar->widgetForAction(action)));
            // With no text and no tool button, the place can only be spacing; the columns after
            // the key have no meaning for it.
            QVERIFY(action->text().isEmpty());
            return;
        }
        QCOMPARE(action->objectName(), key);
        QCOMPARE(window().action(command), action);
        QCOMPARE(action->text(), caption);
        // Compared as drawn images, so a button with the wrong picture number fails even though it
        // does have an icon.
        QCOMPARE(picture(action->icon()), picture(toolbarIcon(image)));

        auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->iconSize(), QSize(32, 32));

        // The tooltip as the user sees it when the pointer rests on the button.
        QToolTip::hideText();
        QTest::qWait(50);
        // Sent straight to the button in place of a resting pointer, so the tooltip code runs at
        // once and the test does not depend on the real mouse or on hover delays.
        QHelpEvent help(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
        QCoreApplication::sendEvent(button, &help);
        // ComSelect is the button without a tooltip. A QAction that has none offers its text
        // instead, so this makes sure the caption does not pop up as one.
        if (toolTip.isEmpty()) {
            QVERIFY(!QToolTip::isVisible());
        } else {
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), toolTip);
        }
        QToolTip::hideText();
    }

    // Ten pictures in the list, each one different; the ninth belongs to no button.
    void iconsAreDistinct()
    {
        QList<QImage> pictures;
        // Pictures are numbered from 1, and the number just past the last one must give a null
        // icon.
        for (int n = 1; n <= kToolbarIconCount; ++n) {
            const QImage image = picture(toolbarIcon(n));
            QVERIFY2(!image.isNull(), qPrintable(QString::number(n)));
            // Each picture is compared with the ones before it, so a number that repeats an
            // earlier picture is named in the failure.
            QVERIFY2(!pictures.contains(image), qPrintable(QString::number(n)));
            pictures << image;
        }
        QVERIFY(toolbarIcon(kToolbarIconCount + 1).isNull());
    }

    void statusPanels()
    {
        StatusBar *bar = window().panels();
        QCOMPARE(bar->objectName(), QStringLiteral("sbStatusBar"));
        const Twips twips = Twips::of(bar);
        for (int panel = 1; panel <= 5; ++panel) {
            const QLabel *label = bar->panel(panel);
            QVERIFY(label);
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
            // The date panel has its text from the start; the other four stay empty until
            // something is reported.
            if (panel != StatusBar::kDatePanel)
                QVERIFY2(label->text().isEmpty(), qPrintable(QString::number(panel)));
        }
        QCOMPARE(bar->panelText(4), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        // Widths are given in twips, 1440 to the inch, so at 96 dots per inch panel 1 may not
        // shrink below 96 pixels. Panels 2 and 3 have fixed widths, while 4 and 5 may be wider
        // than their 1000 twips.
        QVERIFY(bar->panel(1)->minimumWidth() >= twips.toPixels(1440));
        QCOMPARE(bar->panel(2)->width(), twips.toPixels(2000));
        QCOMPARE(bar->panel(3)->width(), twips.toPixels(1000));
        QVERIFY(bar->panel(4)->width() >= twips.toPixels(1000));
        QVERIFY(bar->panel(5)->width() >= twips.toPixels(1000));

        // Panel 1 takes the width the others leave, and gives it back.
        const int before = bar->panel(1)->width();
        const int fourBefore = bar->panel(4)->width();
        window().resize(window().width() + 200, window().height());
        // The new layout is applied after the resize, hence the retry. Of the 200 added pixels
        // more than 150 must go to panel 1, and panel 4 must not change at all.
        QTRY_VERIFY(bar->panel(1)->width() > before + 150);
        QCOMPARE(bar->panel(4)->width(), fourBefore);
        // A long text does not push the others off.
        bar->setPanelText(1, QString(300, QLatin1Char('x')));
        QCoreApplication::processEvents();
        // A label normally asks for more room as its text grows, so 300 characters would squeeze
        // panel 2 or push panel 5 past the edge if panel 1 passed that wish on.
        QCOMPARE(bar->panel(2)->width(), twips.toPixels(2000));
        QVERIFY(bar->panel(5)->geometry().right() <= bar->width());
        // Texts are shown as they are, never as markup.
        bar->setPanelText(1, QStringLiteral("<b>x</b>"));
        QCOMPARE(bar->panel(1)->textFormat(), Qt::PlainText);
    }

    // The date panel turns at midnight by itself.
    void dateFollowsMidnight()
    {
        StatusBar *bar = window().panels();
        QDate today(2031, 12, 31);
        // The bar asks this function for the date, and it captures the variable by reference, so
        // assigning to today moves the clock. Setting it must also refresh the panel at once, as
        // the next check shows.
        bar->setToday([&today] { return today; });
        QCOMPARE(bar->panelText(4), QLocale::system().toString(today, QLocale::ShortFormat));
        // Going from 31 December to 1 January changes day, month and year, so the short format
        // differs in any locale.
        today = QDate(2032, 1, 1);
        auto *timer = bar->findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());
        // The interval is in milliseconds: with at most 60000 the panel is no more than about a
        // minute late after midnight.
        QVERIFY(timer->interval() <= 60 * 1000);
        // timeout is a private signal of QTimer and cannot be emitted from outside, so it is
        // invoked by name. This fires the timer without a real wait.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(bar->panelText(4), QLocale::system().toString(today, QLocale::ShortFormat));
    }

    void comPanelClick_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("panelText");
        QTest::addColumn<int>("dialogs");
        // The text decides and not the panel: panel 1 opens the dialog too when its message begins
        // with COM, while an empty panel 5 does nothing.
        QTest::newRow("port panel") << 5 << "COM:1" << 1;
        QTest::newRow("empty port panel") << 5 << "" << 0;
        QTest::newRow("messages") << 1 << "ライタを検出しました" << 0;
        QTest::newRow("messages starting with COM") << 1 << "COMポートを開けません" << 1;
        QTest::newRow("writer") << 2 << "AVR ISP" << 0;
        QTest::newRow("date") << 4 << "" << 0;
    }

    void comPanelClick()
    {
        QFETCH(int, panel);
        QFETCH(QString, panelText);
        QFETCH(int, dialogs);
        StatusBar *bar = window().panels();
        // The date panel keeps its own date, so the empty text in its row is not used.
        if (panel != StatusBar::kDatePanel)
            bar->setPanelText(panel, panelText);
        // Only the difference is compared, so dialogs already counted before the click do not
        // matter.
        const int before = m_rig->comDialogShown;
        QTest::mouseClick(bar->panel(panel), Qt::LeftButton);
        QCOMPARE(m_rig->comDialogShown - before, dialogs);

        // Never while a device command runs.
        window().setCommandRunning(true);
        QTest::mouseClick(bar->panel(panel), Qt::LeftButton);
        window().setCommandRunning(false);
        // The total is still the one from the first click, so the click made while a command runs
        // must have added nothing.
        QCOMPARE(m_rig->comDialogShown - before, dialogs);
    }

    // The COM port item clears panel 1 before its dialog.
    void comPortItem()
    {
        window().panels()->setPanelText(1, QStringLiteral("old"));
        const int before = m_rig->comDialogShown;
        window().action(Command::ComPortSelect)->trigger();
        QCOMPARE(m_rig->comDialogShown - before, 1);
        QVERIFY(window().panels()->panelText(1).isEmpty());
    }

    void viewToggles_data()
    {
        QTest::addColumn<Command>("item");
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("toolbar") << Command::ViewToolbar << true;
        QTest::newRow("status bar") << Command::ViewStatusBar << false;
    }

    void viewToggles()
    {
        QFETCH(Command, item);
        QFETCH(bool, toolbar);
        // Cast to QWidget because the conditional needs one common type for the toolbar and the
        // status bar.
        QWidget *bar = toolbar ? static_cast<QWidget *>(window().toolBar()) : window().panels();
        QAction *toggle = window().action(item);
        QVERIFY(bar->isVisible());
        const int areaHeight = window().mdiArea()->height();

        toggle->trigger();
        QVERIFY(!bar->isVisible());
        QVERIFY(!toggle->isChecked());
        // The area for the children must grow into the freed space. That happens in a later layout
        // pass, hence the retry.
        QTRY_VERIFY(window().mdiArea()->height() > areaHeight);

        toggle->trigger();
        QVERIFY(bar->isVisible());
        QVERIFY(toggle->isChecked());

        // Not kept: the next run starts with the bar shown and ticked.
        toggle->trigger();
        // The third trigger has switched the bar off, so the program ends with it hidden and the
        // next start would show a stored state.
        m_rig->exit();
        QVERIFY(m_rig->start());
        QVERIFY(window().action(item)->isChecked());
        // Fetched again because bar and toggle belonged to the run that has just ended.
        QWidget *again = toolbar ? static_cast<QWidget *>(window().toolBar()) : window().panels();
        QVERIFY(again->isVisible());
    }

    // The Window menu ends with the open children, the active one ticked.
    void windowMenuListsChildren()
    {
        auto *menu = window().menuBar()->findChild<QMenu *>(QStringLiteral("mnuWindow"));
        window().mdiArea()->setActiveSubWindow(window().child(Child::Eeprom));
        // The entries for the children are brought up to date when the menu is about to open.
        // Emitting the signal does this without a real popup, which would take over the mouse and
        // keyboard.
        emit menu->aboutToShow();
        QStringList listed;
        QString ticked;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            // The fixed items have object names; the entries for the children are the ones that
            // have none and are not separators.
            if (action->objectName().isEmpty() && !action->isSeparator()) {
                listed << action->text();
                if (action->isChecked())
                    ticked = action->text();
            }
        }
        QCOMPARE(listed.size(), 3);
        // The entries come in the order flash memory, EEPROM, settings. Comparing just the end of
        // each text leaves room for something in front of the title.
        QVERIFY(listed.at(0).endsWith(QStringLiteral("プログラムメモリ")));
        QVERIFY(listed.at(1).endsWith(QStringLiteral("EEPROMデータメモリ")));
        QVERIFY(listed.at(2).endsWith(QStringLiteral("AVRシリーズISPプログラマ　設定ウインドウ")));
        QVERIFY(ticked.endsWith(QStringLiteral("EEPROMデータメモリ")));

        // Choosing an entry activates that child; a closed child leaves the list.
        actions.at(actions.size() - 3)->trigger();
        // The children close the menu, so with three of them the third entry from the end is the
        // first child, the flash window.
        QCOMPARE(window().mdiArea()->activeSubWindow(), window().child(Child::Program));
        window().child(Child::Program)->close();
        // Lets a pending deletion of the closed child finish before the menu is asked to list the
        // children again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit menu->aboutToShow();
        int count = 0;
        // The actions are read anew, since the list taken earlier may hold entries that have been
        // replaced. Each true adds 1, which gives 2 after one of the three children was closed.
        for (QAction *action : menu->actions())
            count += action->objectName().isEmpty() && !action->isSeparator();
        QCOMPARE(count, 2);
    }
};

QTEST_MAIN(ShellMenusTest)
#include "tst_shellmenus.moc"
