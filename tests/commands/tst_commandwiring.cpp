// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/views.h"
#include "image/gui/buffereditorframe.h"
#include "image/gui/dumpview.h"
#include "ops/gui/verifywindow.h"
#include "ops/messagedialogmodel.h"
#include "shell/helpviewer.h"
#include "shell/mainwindow.h"
#include "shell/statusbar.h"
#include "shell/windowviews.h"
#include "tests/shell/shellrig.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zentrik;

namespace {

// Runs the whole program on a virtual writer and checks that the main window's commands, the
// settings widgets and the dialogs reach the code behind them. Each test builds its own rig
// through started(), works it by triggering actions or clicking widgets, then reads the outcome
// from captions, panel texts, dumps, files or the simulated chip. Commands that talk to the writer
// finish later, so waitForCommand() has to come between the click and the checks. File commands
// are checked as soon as trigger() returns, which is why their prompt answers are queued
// beforehand.
const QString kFixtures = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/");

SimOptions chipOf(const QString &device)
{
    SimOptions options;
    options.device = device;
    return options;
}

// The whole program on the virtual writer, past its first run.
std::unique_ptr<test::ShellRig> started(const QString &device = QStringLiteral("AT90S2313"))
{
    auto rig = std::make_unique<test::ShellRig>(chipOf(device));
    // Stored before start(), so that the program already finds these values when it comes up.
    rig->store(QStringLiteral("Index_First_Flag"), QStringLiteral("1"));
    rig->store(QStringLiteral("Index_Com_Flag"), QStringLiteral("1"));
    rig->store(QStringLiteral("ComNox"), QStringLiteral("1"));
    // QVERIFY leaves its function with a plain return, which does not fit one that returns a
    // pointer. The caller gets null instead and checks it with its own QVERIFY.
    if (!rig->start())
        return nullptr;
    return rig;
}

// Closes the modal window that comes up next and says what it was.
class ModalWatcher : public QObject
{
public:
    ModalWatcher()
    {
        // A modal window runs its own event loop inside the call that opens it, so the test cannot
        // go on to close it. The timer still fires in that loop and looks every 5 ms; the watcher
        // must therefore exist before the window is opened.
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Taken before close(), because the window may be gone once its loop ends. A second
            // modal window would overwrite these values.
            name = modal->objectName();
            title = modal->windowTitle();
            owner = modal->parentWidget();
            modal->close();
        });
        m_timer.start();
    }

    QString name;
    QString title;
    // Not owned, and null until a modal window has been seen; meant for comparing with the
    // expected parent.
    QWidget *owner = nullptr;

private:
    QTimer m_timer;
};

// Finds a widget of the settings window by object name and type. The result is null when the
// window is closed or nothing matches, and most callers use it unchecked, so name and type must
// both be right.
template<typename T>
T *inSettings(MainWindow &window, const char *name)
{
    QMdiSubWindow *settings = window.child(Child::Setting);
    return settings ? settings->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// As the user picks an entry: the list tells its window through activated().
void choose(QComboBox *list, int index)
{
    // setCurrentIndex() emits currentIndexChanged() but not activated(), which Qt keeps for the
    // user's own choice. Without the emit below, the window would not hear of the pick.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}

// QtTest calls the private slots in turn, and one with a _data partner once for each row. The
// class has no members, so nothing carries over from one test to the next.
class CommandWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void openAndSaveFromTheToolbar()
    {
        auto rig = started();
        QVERIFY(rig);
        MainWindow &window = rig->app().mainWindow();
        const QString code = rig->dir.filePath(QStringLiteral("blink.hex"));
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("blink-at90s2313.hex"), code));
        // Only the .hex is given to the prompt; the .eep has to be found beside it by its base
        // name.
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("blink-at90s2313.eep"),
                            rig->dir.filePath(QStringLiteral("blink.eep"))));

        rig->filePrompts.answers << code;
        window.action(Command::OpenButton)->trigger();

        QCOMPARE(window.child(Child::Program)->windowTitle(), QStringLiteral("Program : ") + code);
        QCOMPARE(window.child(Child::Eeprom)->windowTitle(),
                 QStringLiteral("EEPROM : ") + rig->dir.filePath(QStringLiteral("blink.eep")));
        QCOMPARE(window.panels()->panelText(1), QStringLiteral("ファイルをオープンしました。"));
        // The image keeps the high byte of a word first: C00A at word 0 is C0 in byte 0, the byte
        // the reload check below looks at.
        QVERIFY2(window.dumpView(Child::Program)->text().startsWith(QStringLiteral("0000: C00A C01B")),
                 qPrintable(window.dumpView(Child::Program)->text().left(40)));
        QVERIFY(window.dumpView(Child::Eeprom)->text().startsWith(QStringLiteral("0000: 01 02 04 08")));

        // "Save" on the toolbar is the save-as of both files.
        const QString copy = rig->dir.filePath(QStringLiteral("copy.hex"));
        rig->filePrompts.answers << copy;
        window.action(Command::SaveButton)->trigger();
        QCOMPARE(rig->filePrompts.requests.last().title, QStringLiteral("コードファイル ＆ データファイルの保存"));
        QVERIFY(QFile::exists(copy));
        QVERIFY(QFile::exists(rig->dir.filePath(QStringLiteral("copy.eep"))));

        // Spoils the buffer only, not the file, so the C0 can return only if the reload really
        // reads the file again. The casts to quint8 keep a signed char from turning C0 into a
        // negative number.
        rig->app().state().flashImage[0] = char(0x12);
        window.action(Command::ReLoadButton)->trigger();
        QCOMPARE(quint8(rig->app().state().flashImage.at(0)), quint8(0xC0));
    }

    void bufferEditorLivesInTheSettingsWindow()
    {
        auto rig = started();
        QVERIFY(rig);
        MainWindow &window = rig->app().mainWindow();
        const auto *frame = window.child(Child::Setting)->findChild<BufferEditorFrame *>();
        QVERIFY(frame);
        QCOMPARE(frame->parentWidget()->objectName(), QStringLiteral("frmModify"));
        inSettings<QRadioButton>(window, "OptionProgram")->click();
        inSettings<QLineEdit>(window, "txtAddress")->setText(QStringLiteral("10"));
        inSettings<QLineEdit>(window, "txtData")->setText(QStringLiteral("1234"));
        inSettings<QPushButton>(window, "CmdWrite")->click();
        // The address field is hexadecimal and counts words, so "10" lands at the start of row
        // 0010. The FFFF after it shows that the neighbouring word was left alone.
        QVERIFY(window.dumpView(Child::Program)->text().contains(QStringLiteral("0010: 1234 FFFF")));
    }

    void verifyReportOpensOneWindow()
    {
        auto rig = started();
        QVERIFY(rig);
        MainWindow &window = rig->app().mainWindow();
        // No Flash differences and one in EEPROM: address 5, 00 expected, FF read.
        const VerifyDifferences report{{}, {EepromDifference{5, 0x00, 0xFF}}};

        rig->app().views().showVerifyReport(report);
        // The second call must reuse the first window; the count below would be 2 otherwise.
        rig->app().views().showVerifyReport(report);

        const QList<QMdiSubWindow *> shown = window.mdiArea()->findChildren<QMdiSubWindow *>(QStringLiteral("frmVerify"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->windowTitle(), QStringLiteral("Verify Window"));
        QCOMPARE(window.mdiArea()->activeSubWindow(), shown.first());
        const auto *verify = qobject_cast<VerifyWindow *>(shown.first()->widget());
        QVERIFY(verify);
        // The Flash heading stays although its list is empty.
        QCOMPARE(verify->textView()->toPlainText(),
                 QStringLiteral("Flash Program memory address verify\n\n\nEEPROM data memory address verify\n\n"
                                "EEPROM Address(byte) = 0005  Original Data = 00   NG Data = FF\n"));
    }

    // A dump window closed and made again by Program names the file the
    // file commands last loaded, not its first caption.
    void remadeDumpWindowKeepsItsCaption()
    {
        auto rig = started();
        QVERIFY(rig);
        // The index is dereferenced unchecked, so the part must be in the catalogue.
        rig->app().selection().select(*DeviceCatalogue::listIndexOfPart(QStringLiteral("AT90S2313")));
        MainWindow &window = rig->app().mainWindow();
        const QString code = rig->dir.filePath(QStringLiteral("blink.hex"));
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("blink-at90s2313.hex"), code));
        rig->filePrompts.answers << code;
        window.action(Command::OpenButton)->trigger();
        window.child(Child::Program)->close();
        // close() leaves the deletion to a posted event that would wait for the event loop.
        // Sending it here makes the window really disappear, so that Program has to build a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.child(Child::Program));

        window.action(Command::ProgramButton)->trigger();
        QVERIFY(rig->waitForCommand());

        QCOMPARE(window.panels()->panelText(1), QStringLiteral("プログラム終了しました。"));
        QVERIFY(window.child(Child::Program));
        QCOMPARE(window.child(Child::Program)->windowTitle(), QStringLiteral("Program : ") + code);
    }

    void openVerifyWindowFollowsTheReport_data()
    {
        QTest::addColumn<int>("stopAtRead");  // the 'R' during which the user stops; 0: never
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report");  // what the open window shows afterwards
        // With 0 the hook never presses Stop, since its count is already 1 at the first 'R'. With
        // 20 it matches once, at the twentieth.
        QTest::newRow("OK verdict") << 0 << "ベリファイ　FLASH : OK / EEPROM : OK"
                                    << "Flash Program memory address verify\n\n\nEEPROM data memory address verify\n\n";
        // A stopped Verify has no report: its unread words are no differences.
        QTest::newRow("stopped") << 20 << "中止しました。" << QString();
    }

    // An open verify window shows each new report: a later verdict never
    // stands over an earlier run's differences.
    void openVerifyWindowFollowsTheReport()
    {
        QFETCH(int, stopAtRead);
        QFETCH(QString, message);
        QFETCH(QString, report);
        auto rig = started();
        QVERIFY(rig);
        rig->app().selection().select(*DeviceCatalogue::listIndexOfPart(QStringLiteral("AT90S2313")));
        MainWindow &window = rig->app().mainWindow();
        QByteArray &image = rig->app().state().flashImage;
        // Word 0 becomes 940C, high byte first, while the chip still reads FFFF there. The first
        // Verify thus has a difference to report and opens the window.
        image[0] = char(0x94);
        image[1] = char(0x0C);
        window.action(Command::VerifyButton)->trigger();
        QVERIFY(rig->waitForCommand());
        const auto *verify = window.mdiArea()->findChild<VerifyWindow *>();
        QVERIFY(verify);
        QVERIFY(verify->textView()->toPlainText().contains(QStringLiteral("NG Data = FFFF")));

        // Now the chip agrees with the buffer, so a difference still shown after the second run
        // could only be left over from the first.
        rig->writer.chip().setFlash({0x940C});
        int reads = 0;
        // Set after the first run, so only reads of the second are counted. The hook holds
        // references to this function's locals, so the command has to end before the function
        // does; waitForCommand() sees to that.
        rig->writer.setCommandHook([&](const QByteArray &command) {
            if (command.startsWith('R') && ++reads == stopAtRead)
                test::ShellRig::onWindowThread(
                    [&] { rig->app().messageDialog().press(MessageDialogModel::Button::Stop); });
        });
        window.action(Command::VerifyButton)->trigger();
        QVERIFY(rig->waitForCommand());

        // A stop shows the same words in panel 1 and the dialog. After a full run the panel only
        // says that Verify ended, and the verdict is in the dialog alone.
        QCOMPARE(window.panels()->panelText(1), stopAtRead ? message : QStringLiteral("ベリファイ終了しました。"));
        QCOMPARE(rig->app().messageDialog().text(), message);
        // The same pointer means the open window was refilled, not replaced.
        QCOMPARE(window.mdiArea()->findChild<VerifyWindow *>(), verify);
        QCOMPARE(verify->textView()->toPlainText(), report);
    }

    void helpMenuOpensItsWindows()
    {
        auto rig = started();
        QVERIFY(rig);
        MainWindow &window = rig->app().mainWindow();
        {
            // trigger() returns only after the About window closes, so the watcher comes first.
            // The scope ends it before the help window opens.
            ModalWatcher watcher;
            window.action(Command::HelpAbout)->trigger();
            QCOMPARE(watcher.name, QStringLiteral("frmAbout"));
            QCOMPARE(watcher.owner, &window);
        }
        window.action(Command::HelpTopics)->trigger();
        HelpViewer *help = nullptr;
        // The help viewer is a top-level window of its own, so it is looked for among the
        // application's and not in the MDI area.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *viewer = qobject_cast<HelpViewer *>(top))
                help = viewer;
        }
        QVERIFY(help);
        QVERIFY(help->isVisible());
    }

    // The settings window's two buttons against the virtual writer, one
    // device of each fuse family.
    void lockAndFuseButtons_data()
    {
        // In the rows, -1 as fuseByte means that the write must leave the chip's fuse byte as it
        // was. The index is the entry's place in its list, not a bit value: entry 2 of Combo_CKSEL
        // gives BA.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("fuseList");  // empty: the device has no fuse bits
        QTest::addColumn<int>("fuseIndex");
        QTest::addColumn<int>("fuseByte");  // what the chip holds after the write
        QTest::addColumn<bool>("readable");

        QTest::newRow("none: AT90S8515") << "AT90S8515"
                                         << "" << -1 << -1 << false;
        QTest::newRow("FSTRT: AT90S2323") << "AT90S2323"
                                          << "Combo_FSTRT" << 0 << 0xBE << true;
        QTest::newRow("RCEN: AT90S2343") << "AT90S2343"
                                         << "Combo_RCEN" << 1 << 0xBF << true;
        QTest::newRow("BOD: AT90S4433") << "AT90S4433"
                                        << "Combo_CKSEL" << 2 << 0xBA << true;
    }

    void lockAndFuseButtons()
    {
        QFETCH(QString, device);
        QFETCH(QString, fuseList);
        QFETCH(int, fuseIndex);
        QFETCH(int, fuseByte);
        QFETCH(bool, readable);

        auto rig = started(device);
        QVERIFY(rig);
        MainWindow &window = rig->app().mainWindow();
        const auto listed = rig->app().selection().names().indexOf(device);
        QVERIFY(listed >= 0);
        rig->app().selection().select(int(listed));
        // Needed for the device without fuse bits, whose fuse byte is compared with this value
        // after the write.
        const std::uint8_t fuseBefore = rig->writer.chip().fuseByte();

        auto *lock = inSettings<QComboBox>(window, "Combo_LockBit");
        choose(lock, 1);  // "書込み禁止"
        if (!fuseList.isEmpty())
            choose(inSettings<QComboBox>(window, fuseList.toLatin1().constData()), fuseIndex);
        inSettings<QPushButton>(window, "cmdFuseWrite")->click();
        QVERIFY(rig->waitForCommand());

        QCOMPARE(rig->app().messageDialog().text(), QStringLiteral("Lock/Fuse bit ライトが完了しました。"));
        QCOMPARE(rig->writer.chip().lockBits(), std::uint8_t(0xFD));
        QCOMPARE(int(rig->writer.chip().fuseByte()), fuseByte < 0 ? int(fuseBefore) : fuseByte);

        auto *read = inSettings<QPushButton>(window, "cmdFuseRead");
        QCOMPARE(read->isEnabled(), readable);
        if (!readable)
            return;
        // Both lists are moved off what was written, so only the read can bring them back. For the
        // AT90S4433 the fuse list goes from 2 to 0 and must return to 2; an index of 0 is moved to
        // 1.
        choose(lock, 2);
        auto *fuse = inSettings<QComboBox>(window, fuseList.toLatin1().constData());
        choose(fuse, fuseIndex == 0 ? 1 : 0);
        read->click();
        QVERIFY(rig->waitForCommand());
        QCOMPARE(rig->app().messageDialog().text(), QStringLiteral("Lock/Fuse bit リードが完了しました。"));
        QCOMPARE(lock->currentIndex(), 1);
        QCOMPARE(fuse->currentIndex(), fuseIndex);
    }
};

QTEST_MAIN(CommandWiringTest)
#include "tst_commandwiring.moc"
