// SPDX-License-Identifier: MIT
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "image/gui/dumpview.h"
#include "ops/devicecommands.h"
#include "ops/gui/messagedialog.h"
#include "ops/messagedialogmodel.h"
#include "shell/mainwindow.h"
#include "shell/messagedialoghost.h"
#include "shell/statusbar.h"
#include "shell/windowviews.h"
#include "tests/shell/shellrig.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <unistd.h>

#include <csignal>
#include <functional>
#include <utility>

using namespace zentrik;

namespace {

constexpr int kDeviceIndex = 5;  // AT90S2343: a device whose READ button is usable

SimOptions chip()
{
    SimOptions options;
    options.device = QStringLiteral("AT90S2343");
    return options;
}

const Command kDeviceButtons[] = {Command::ProgramButton, Command::ReadButton,   Command::VerifyButton,
                                  Command::EraseButton,   Command::ClearButton,  Command::OpenButton,
                                  Command::SaveButton,    Command::ReLoadButton, Command::ComSelectButton};

// What the user could do at one moment of a run.
struct Controls
{
    QStringList enabledKeys;
    bool fuseWrite = false;
    bool fuseRead = false;
    bool deviceList = false;
    int lockFuseLists = 0;  // of the AT90S2343's two: the lock bits and RCEN
};

}

class ToolbarCommandsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellRig> m_rig;

    MainWindow &window() { return m_rig->app().mainWindow(); }

    void click(Command command)
    {
        QWidget *button = window().toolBar()->widgetForAction(window().action(command));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    Controls controls()
    {
        Controls now;
        for (Command button : kDeviceButtons) {
            if (window().action(button)->isEnabled())
                now.enabledKeys << window().action(button)->objectName();
        }
        QWidget *settings = window().child(Child::Setting);
        now.fuseWrite = settings->findChild<QPushButton *>(QStringLiteral("cmdFuseWrite"))->isEnabled();
        now.fuseRead = settings->findChild<QPushButton *>(QStringLiteral("cmdFuseRead"))->isEnabled();
        now.deviceList = settings->findChild<QComboBox *>(QStringLiteral("Combo_device"))->isEnabled();
        for (const char *name : {"Combo_LockBit", "Combo_RCEN"})
            now.lockFuseLists += settings->findChild<QComboBox *>(QLatin1String(name))->isEnabled() ? 1 : 0;
        return now;
    }

    QString messageShown()
    {
        MessageDialog *dialog = m_rig->app().messageDialogHost().window();
        return dialog && dialog->isVisible() ? dialog->textLabel()->text() : QString();
    }

    void setImageWord(int word, quint16 value)
    {
        QByteArray &image = m_rig->app().state().flashImage;
        image[2 * word] = char(value >> 8);
        image[2 * word + 1] = char(value & 0xFF);
    }

    // COM1 chosen in the real COM port dialog, against a writer whose 'V'
    // comes late; `duringDetection` runs on the window's thread while
    // detection waits for it. The letters the writer received go to `letters`.
    void detectFromThePortDialog(QByteArray &letters, const std::function<void()> &duringDetection)
    {
        m_rig = std::make_unique<test::ShellRig>(chip());
        m_rig->realComDialog = true;
        m_rig->store(QStringLiteral("Index_Com_Flag"), QStringLiteral("1"));
        m_rig->store(QStringLiteral("device"), QString::number(kDeviceIndex));
        QVERIFY(m_rig->start());
        m_rig->writer.options().faults.lateBy = 0.5;
        m_rig->writer.options().faults.lateCommands = "V";
        m_rig->writer.setCommandHook([&letters, duringDetection, ran = false](const QByteArray &command) mutable {
            letters += command.at(0);
            if (command.startsWith('V') && !std::exchange(ran, true))
                test::ShellRig::onWindowThread(duringDetection);
        });

        QTimer untilShown;
        untilShown.setInterval(0);
        connect(&untilShown, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            untilShown.stop();
            QCOMPARE(dialog->objectName(), QStringLiteral("frmCom"));
            dialog->findChild<QComboBox *>(QStringLiteral("Combo_com"))->setCurrentIndex(1);
            dialog->findChild<QPushButton *>(QStringLiteral("Command_ok"))->click();
        });
        untilShown.start();
        window().action(Command::ComPortSelect)->trigger();
        QVERIFY(m_rig->waitForCommand());
        m_rig->writer.options().faults.lateBy = 0;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<test::ShellRig>(chip());
        m_rig->store(QStringLiteral("device"), QString::number(kDeviceIndex));
        m_rig->store(QStringLiteral("ComNox"), QStringLiteral("1"));
        QVERIFY(m_rig->start());
        QCOMPARE(m_rig->app().selection().sizes().flashWords, 1024);
    }

    void cleanup() { m_rig.reset(); }

    void run_data()
    {
        QTest::addColumn<Command>("button");
        QTest::addColumn<char>("midRunCommand");  // 0: check when the command first lets events run
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<QString>("dialog");  // what the message window shows at the end; empty: closed

        QTest::newRow("Program") << Command::ProgramButton << 'c' << "プログラム終了しました。"
                                 << "ベリファイ　FLASH : OK / EEPROM : OK";
        QTest::newRow("Read") << Command::ReadButton << 'R' << "リード終了しました。"
                              << "";
        QTest::newRow("Verify") << Command::VerifyButton << 'R' << "ベリファイ終了しました。"
                                << "ベリファイ　FLASH : OK / EEPROM : OK";
        QTest::newRow("Erase") << Command::EraseButton << 'e' << "Lock bit & Flash & EEPROM メモリクリアー完了。"
                               << "";
        QTest::newRow("Clear") << Command::ClearButton << char(0) << "バッファーをクリアしました。"
                               << "";
    }

    // A toolbar click end to end: the controls are off while it runs and a
    // second click then does nothing; the panels and the message window end
    // as the command leaves them, and the controls come back.
    void run()
    {
        QFETCH(Command, button);
        QFETCH(char, midRunCommand);
        QFETCH(QString, panel1);
        QFETCH(QString, dialog);

        setImageWord(0, 0x940C);
        setImageWord(1, 0x002A);
        m_rig->app().state().eepromImage[3] = char(0x5A);
        if (button == Command::VerifyButton) {
            m_rig->writer.chip().setFlash({0x940C, 0x002A});
            QList<std::uint8_t> eeprom(128, 0xFF);
            eeprom[3] = 0x5A;
            m_rig->writer.chip().setEeprom(eeprom);
        }
        // Only Erase and Clear put the lists back; a Clear slipped in during
        // another command would show here.
        m_rig->app().choices().setIndex(LockFuseChoices::LockBit, 0);
        const Controls before = controls();
        QCOMPARE(before.enabledKeys.size(), int(std::size(kDeviceButtons)));
        QVERIFY(before.fuseRead && before.fuseWrite && before.deviceList && before.lockFuseLists == 2);

        QStringList messages;
        connect(&m_rig->app().messageDialog(), &MessageDialogModel::changed, this, [&] {
            const QString text = m_rig->app().messageDialog().text();
            if (messages.isEmpty() || messages.last() != text)
                messages << text;
        });

        bool checked = false;
        Controls during;
        bool workingWindowUp = false;
        const auto check = [&] {
            checked = true;
            during = controls();
            MessageDialog *shown = m_rig->app().messageDialogHost().window();
            workingWindowUp = shown && shown->isVisible() && m_rig->app().messageDialog().mode() == MessageMode::Working;
            // The user clicks another device command meanwhile.
            click(Command::ReadButton);
            click(Command::ClearButton);
            window().action(Command::LedOn)->trigger();
        };
        QByteArrayList commands;
        bool scheduled = false;
        if (midRunCommand) {
            m_rig->writer.setCommandHook([&](const QByteArray &command) {
                commands << command;
                if (!scheduled && command.startsWith(midRunCommand)) {
                    scheduled = true;
                    QTimer::singleShot(0, this, check);
                }
            });
        } else {
            QTimer::singleShot(0, this, check);
        }
        const int commandsBefore = m_rig->writer.commandCount();

        window().panels()->setPanelText(1, QStringLiteral("before"));
        click(button);
        QVERIFY(m_rig->waitForCommand());

        QVERIFY2(checked, "no events ran during the command");
        QVERIFY2(during.enabledKeys.isEmpty(), qPrintable(during.enabledKeys.join(QLatin1Char(' '))));
        QVERIFY(!during.fuseWrite);
        QVERIFY(!during.fuseRead);
        QVERIFY(!during.deviceList);
        QCOMPARE(during.lockFuseLists, 0);
        QVERIFY(!commands.contains("x"));
        if (midRunCommand)
            QVERIFY2(workingWindowUp, "the working message is not on screen during the run");
        // The clicks during the run did nothing: no second command's texts.
        for (const QString &text : messages)
            QVERIFY2(!text.contains(QStringLiteral("Reading")) || button == Command::ReadButton, qPrintable(text));
        QCOMPARE(window().panels()->panelText(1), panel1);
        const bool resets = button == Command::EraseButton || button == Command::ClearButton;
        QCOMPARE(m_rig->app().choices().index(LockFuseChoices::LockBit), resets ? 2 : 0);

        if (midRunCommand) {
            QVERIFY(m_rig->writer.commandCount() > commandsBefore);
            QCOMPARE(window().panels()->panelText(5), QStringLiteral("COM:1"));
            QVERIFY(!window().panels()->panelText(2).isEmpty());
        } else {
            // Clear touches no port.
            QCOMPARE(m_rig->writer.commandCount(), commandsBefore);
            QVERIFY(window().panels()->panelText(5).isEmpty());
        }
        QCOMPARE(messageShown(), dialog);
        if (!dialog.isEmpty()) {
            MessageDialog *shown = m_rig->app().messageDialogHost().window();
            QVERIFY(shown->button(MessageDialogModel::Button::OkMiddle)->isVisible());
            QVERIFY(!shown->progressBar()->isVisible());
        }

        const Controls after = controls();
        QCOMPARE(after.enabledKeys, before.enabledKeys);
        QVERIFY(after.fuseRead && after.fuseWrite && after.deviceList && after.lockFuseLists == 2);
    }

    // Read brings the chip into the images and both dump windows.
    void readShowsTheChip()
    {
        m_rig->writer.chip().setFlash({0x4142, 0x940C});
        QList<std::uint8_t> eeprom(128, 0xFF);
        eeprom[1] = 0x7E;
        m_rig->writer.chip().setEeprom(eeprom);
        click(Command::ReadButton);
        QVERIFY(m_rig->waitForCommand());
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("リード終了しました。"));
        const QStringList flash = window().dumpView(Child::Program)->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(flash.size(), 1024 / 8);
        QVERIFY2(flash.first().startsWith(QStringLiteral("0000: 4142 940C FFFF")), qPrintable(flash.first()));
        // 0x41 0x42 as their characters, the 14 other bytes as the half-width dot.
        QVERIFY(flash.first().endsWith(QStringLiteral("AB") + QString(14, QChar(0xFF65))));
        const QString eepromLine = window().dumpView(Child::Eeprom)->text().section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(eepromLine.startsWith(QStringLiteral("0000: FF 7E FF")), qPrintable(eepromLine));
    }

    // Clear empties both images, shows it, and puts the lists back; Erase
    // puts the lists back too.
    void clearAndEraseResetTheLists_data()
    {
        QTest::addColumn<Command>("button");
        QTest::newRow("Clear") << Command::ClearButton;
        QTest::newRow("Erase") << Command::EraseButton;
    }

    void clearAndEraseResetTheLists()
    {
        QFETCH(Command, button);
        LockFuseChoices &choices = m_rig->app().choices();
        choices.setIndex(LockFuseChoices::LockBit, 0);
        choices.setIndex(LockFuseChoices::Rcen, 1);
        setImageWord(5, 0x1234);
        m_rig->app().views().refreshFlashView();
        QVERIFY(window().dumpView(Child::Program)->text().contains(QStringLiteral("1234")));

        click(button);
        QVERIFY(m_rig->waitForCommand());
        QCOMPARE(choices.index(LockFuseChoices::LockBit), 2);
        QCOMPARE(choices.index(LockFuseChoices::Rcen), 0);
        auto *lock = window().child(Child::Setting)->findChild<QComboBox *>(QStringLiteral("Combo_LockBit"));
        QCOMPARE(lock->currentText(), QStringLiteral("プロテクトなし"));
        if (button == Command::ClearButton) {
            QCOMPARE(m_rig->app().state().flashImage, QByteArray(kFlashImageBytes, char(0xFF)));
            QVERIFY(!window().dumpView(Child::Program)->text().contains(QStringLiteral("1234")));
        }
    }

    // A refresh after the user closed a dump window opens it again.
    void clearReopensClosedDumpWindows()
    {
        window().child(Child::Program)->close();
        window().child(Child::Eeprom)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        click(Command::ClearButton);
        QVERIFY(m_rig->waitForCommand());
        QVERIFY(window().child(Child::Program) && window().child(Child::Program)->isVisible());
        QVERIFY(window().child(Child::Eeprom) && window().child(Child::Eeprom)->isVisible());
        QVERIFY(window().dumpView(Child::Eeprom)->text().startsWith(QStringLiteral("0000: FF FF")));
    }

    // A writer that does not answer: detection reports it, the command
    // stops, and every control is usable again.
    void silentWriterLeavesControlsUsable()
    {
        m_rig->writer.options().faults.silentAfter = 0;
        click(Command::ProgramButton);
        QVERIFY(m_rig->waitForCommand());
        QVERIFY(messageShown().contains(QStringLiteral("ライタと通信ができませんでした。")));
        QVERIFY(window().action(Command::ProgramButton)->isEnabled());
        QVERIFY(window().action(Command::ReadButton)->isEnabled());
    }

    // Closing the main window while a command runs stops the command first,
    // as "中止" does, and ends the program as soon as it has stopped.
    void closeDuringACommandStopsItFirst()
    {
        bool closedDuring = true;
        int quitsDuring = -1;
        bool scheduled = false;
        QByteArrayList afterClose;
        m_rig->writer.setCommandHook([&](const QByteArray &command) {
            if (scheduled)
                afterClose << command;
            if (!scheduled && command.startsWith('c')) {
                scheduled = true;
                // A late reply: the close lands while this exchange waits.
                m_rig->writer.options().faults.lateBy = 0.2;
                m_rig->writer.options().faults.lateCommands = "c";
                test::ShellRig::onWindowThread([&] {
                    closedDuring = window().close();
                    quitsDuring = m_rig->quits;
                });
            }
        });
        setImageWord(0, 0x940C);
        click(Command::ProgramButton);
        QVERIFY(m_rig->waitForCommand());
        QVERIFY(!closedDuring);
        QCOMPARE(quitsDuring, 0);
        // The word's second half and the verify never went out.
        QCOMPARE(afterClose, QByteArrayList{"L"});
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("中止しました。"));
        QTRY_COMPARE(m_rig->quits, 1);
        QVERIFY(!window().isVisible());
    }

    // Detection started by the COM port dialog's OK is a device command:
    // while it waits for a slow writer every device control is off, and a
    // click on Read sends nothing.
    void detectionFromThePortDialogIsGuarded()
    {
        QByteArray letters;
        bool clicked = false;
        Controls during;
        QByteArray sentBeforeClick;
        QByteArray sentAfterClick;
        detectFromThePortDialog(letters, [&] {
            during = controls();
            sentBeforeClick = letters;
            click(Command::ReadButton);
            sentAfterClick = letters;
            clicked = true;
        });

        QVERIFY(clicked);
        QVERIFY2(during.enabledKeys.isEmpty(), qPrintable(during.enabledKeys.join(QLatin1Char(' '))));
        QVERIFY(!during.fuseRead && !during.fuseWrite && !during.deviceList);
        QCOMPARE(sentAfterClick, sentBeforeClick);
        QCOMPARE(letters, QByteArray("SVvT"));
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("ライタを検出しました。 COM1"));
        QCOMPARE(controls().enabledKeys.size(), int(std::size(kDeviceButtons)));
    }

    // "中止" while detection from the COM port dialog waits: the port is
    // closed, nothing more goes out, the user is told and may go on.
    void stopDuringDetectionFromThePortDialog()
    {
        QByteArray letters;
        bool stopped = false;
        detectFromThePortDialog(letters, [&] {
            QPushButton *stop = m_rig->app().messageDialogHost().window()->button(MessageDialogModel::Button::Stop);
            QVERIFY(stop->isVisible());
            stop->click();
            stopped = true;
        });

        QVERIFY(stopped);
        QCOMPARE(letters, QByteArray("SV"));
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("中止しました。"));
        QCOMPARE(messageShown(), QStringLiteral("中止しました。"));
        QCOMPARE(controls().enabledKeys.size(), int(std::size(kDeviceButtons)));

        letters.clear();
        click(Command::VerifyButton);
        QVERIFY(m_rig->waitForCommand());
        QVERIFY2(letters.startsWith("SVvT"), letters.constData());
        QVERIFY(window().panels()->panelText(1) != QStringLiteral("中止しました。"));
    }

    // A time-out ends on its failure with the OK button; and whatever the
    // message window shows, Exit ends the program: a working notice refuses
    // to close, which must not veto the quit.
    void exitEndsTheProgramAfterATimeOut()
    {
        m_rig->writer.options().faults.silentCommands = "R";
        click(Command::ReadButton);
        QVERIFY(m_rig->waitForCommand());
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("リード終了しました。"));
        QCOMPARE(messageShown(), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R"));
        QVERIFY(m_rig->app().messageDialogHost().window()->button(MessageDialogModel::Button::OkMiddle)->isVisible());

        m_rig->app().messageDialog().showMessage(MessageMode::Working, QStringLiteral("Flash Program Memory Reading !"));
        QVERIFY(m_rig->app().messageDialogHost().window()->isVisible());
        window().action(Command::FileExit)->trigger();

        QCOMPARE(m_rig->quits, 1);
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                QVERIFY2(top->close(), qPrintable(top->objectName()));
        }
    }

    // "高速プログラム" starts unticked; ticked, the toolbar's Program writes
    // only the used words, and the choice is stored and back at the next start.
    void fastProgramItem()
    {
        QAction *fast = window().action(Command::FastProgram);
        QVERIFY(fast->isCheckable() && !fast->isChecked());
        setImageWord(0, 0x1234);
        setImageWord(100, 0x5678);
        int wordsWritten = 0;
        m_rig->writer.setCommandHook(
            [&wordsWritten](const QByteArray &command) { wordsWritten += command.startsWith('C'); });
        click(Command::ProgramButton);
        QVERIFY(m_rig->waitForCommand());
        QCOMPARE(wordsWritten, 101);

        fast->trigger();
        QCOMPARE(m_rig->stored(QStringLiteral("FastProgram")), QStringLiteral("1"));
        wordsWritten = 0;
        click(Command::ProgramButton);
        QVERIFY(m_rig->waitForCommand());
        QCOMPARE(wordsWritten, 2);
        QCOMPARE(messageShown(), QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK"));
        QCOMPARE(m_rig->writer.chip().flash().mid(0, 101).count(0xFFFF), 99);
        m_rig->writer.setCommandHook({});

        m_rig->exit();
        QVERIFY(m_rig->start());
        QVERIFY(window().action(Command::FastProgram)->isChecked());
        QCOMPARE(m_rig->app().commands().programMode(), ProgramMode::Fast);
        window().action(Command::FastProgram)->trigger();
        QCOMPARE(m_rig->stored(QStringLiteral("FastProgram")), QStringLiteral("0"));
        QCOMPARE(m_rig->app().commands().programMode(), ProgramMode::Full);
    }

    // The hidden LED items send their commands and nothing else.
    void eraseAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // A chip whose signature the list cannot place: Erase asks, naming the
    // signature, with No as the default, and erases only on Yes.
    void eraseAsksFirst()
    {
        QFETCH(bool, yes);
        m_rig->writer.chip().setFlash({0x1234});
        m_rig->writer.options().faults.signature = QByteArray("\x1E\x94\x03", 3);
        QString question;
        bool noByDefault = false;
        bool hidden = true;
        QTimer untilAsked;
        untilAsked.setInterval(0);
        connect(&untilAsked, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            untilAsked.stop();
            question = box->text();
            noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            // The working notice stays on top, above every other window of
            // the program but its own: a question not its own opens beneath it.
            MessageDialog *notice = m_rig->app().messageDialogHost().window();
            hidden = notice && notice->isVisible() && notice->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                     && box->windowHandle()->transientParent() != notice->windowHandle();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        untilAsked.start();

        click(Command::EraseButton);
        QVERIFY(m_rig->waitForCommand());

        QCOMPARE(question, QStringLiteral("シグネチャ 1E:94:03 のデバイスは、デバイスリストにありません。\r\n"
                                          "このチップをイレースしますか？"));
        QVERIFY(noByDefault);
        QVERIFY(!hidden);
        QCOMPARE(m_rig->writer.chip().flash().first(), std::uint16_t(yes ? 0xFFFF : 0x1234));
        if (yes)
            QCOMPARE(window().panels()->panelText(1), QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"));
        else
            QVERIFY(messageShown().endsWith(QStringLiteral("チップイレースを中止しました。")));
    }

    void endWhileTheEraseQuestionIsOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("SIGTERM") << "SIGTERM";
    }

    // Asked to end while Erase waits for its question's answer: the question
    // closes as No, nothing is erased, and the program ends.
    void endWhileTheEraseQuestionIsOpen()
    {
        QFETCH(QString, how);
        m_rig->writer.chip().setFlash({0x1234});
        m_rig->writer.options().faults.signature = QByteArray("\x1E\x94\x03", 3);
        QByteArray letters;
        m_rig->writer.setCommandHook([&letters](const QByteArray &command) { letters += command.at(0); });
        bool asked = false;
        QTimer untilAsked;
        untilAsked.setInterval(0);
        connect(&untilAsked, &QTimer::timeout, this, [&] {
            if (!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                return;
            untilAsked.stop();
            asked = true;
            if (how == QLatin1String("close"))
                window().close();
            else
                ::kill(::getpid(), SIGTERM);
        });
        untilAsked.start();
        // Should the question stay, it is answered late, so that the test ends.
        bool leftOpen = false;
        QTimer::singleShot(5000, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                leftOpen = true;
                box->button(QMessageBox::No)->click();
            }
        });

        click(Command::EraseButton);
        QVERIFY(m_rig->waitForCommand());

        QVERIFY(asked);
        QVERIFY2(!leftOpen, "the question stayed open");
        QTRY_COMPARE(m_rig->quits, 1);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!window().isVisible());
        QVERIFY2(!letters.contains('e'), letters.constData());
        QCOMPARE(m_rig->writer.chip().flash().first(), std::uint16_t(0x1234));
    }

    void stopDuringTheSignatureRead_data()
    {
        QTest::addColumn<Command>("button");
        QTest::newRow("Program") << Command::ProgramButton;
        QTest::newRow("Erase") << Command::EraseButton;
    }

    // The signature read Program and Erase start with shows its working
    // window with "中止" from its first exchange: a silent writer can be
    // stopped, and nothing is erased.
    void stopDuringTheSignatureRead()
    {
        QFETCH(Command, button);
        setImageWord(0, 0x940C);
        m_rig->writer.chip().setFlash({0x1234});
        m_rig->writer.options().faults.silentCommands = "s";
        QByteArray letters;
        bool stopShown = false;
        m_rig->writer.setCommandHook([&](const QByteArray &command) {
            letters += command.at(0);
            if (command.startsWith('s')) {
                test::ShellRig::onWindowThread([&] {
                    MessageDialog *shown = m_rig->app().messageDialogHost().window();
                    QPushButton *stop = shown ? shown->button(MessageDialogModel::Button::Stop) : nullptr;
                    stopShown = shown && shown->isVisible() && stop->isVisible();
                    if (stopShown)
                        stop->click();
                });
            }
        });

        click(button);
        QVERIFY(m_rig->waitForCommand());

        QVERIFY(stopShown);
        QVERIFY2(!letters.contains('e'), letters.constData());
        QCOMPARE(m_rig->writer.chip().flash().first(), std::uint16_t(0x1234));
        QCOMPARE(messageShown(), QStringLiteral("中止しました。"));
    }

    void ledItems_data()
    {
        QTest::addColumn<Command>("item");
        QTest::addColumn<char>("letter");
        QTest::newRow("on") << Command::LedOn << 'x';
        QTest::newRow("off") << Command::LedOff << 'y';
    }

    void ledItems()
    {
        QFETCH(Command, item);
        QFETCH(char, letter);
        m_rig->port.configure(PortChoice::com(1));
        QVERIFY(m_rig->port.open());
        QByteArrayList commands;
        m_rig->writer.setCommandHook([&commands](const QByteArray &command) { commands << command; });
        window().panels()->setPanelText(1, QStringLiteral("kept"));
        window().action(item)->trigger();
        QVERIFY(m_rig->waitForCommand());
        QCOMPARE(commands, QByteArrayList{QByteArray(1, letter)});
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("kept"));
    }

    // The file and port keys clear panel 1 and run their menu item's command.
    void menuKeys_data()
    {
        QTest::addColumn<Command>("button");
        QTest::addColumn<Command>("item");
        QTest::newRow("Open") << Command::OpenButton << Command::FileOpen;
        QTest::newRow("Save") << Command::SaveButton << Command::FileSaveAs;
        QTest::newRow("ReLoad") << Command::ReLoadButton << Command::ReLoad;
        QTest::newRow("ComSelect") << Command::ComSelectButton << Command::ComPortSelect;
    }

    void menuKeys()
    {
        QFETCH(Command, button);
        QFETCH(Command, item);
        int ran = 0;
        QString panel1WhenRun = QStringLiteral("unset");
        connect(window().action(item), &QAction::triggered, this, [&] {
            ++ran;
            panel1WhenRun = window().panels()->panelText(1);
        });
        window().panels()->setPanelText(1, QStringLiteral("old"));
        click(button);
        QCOMPARE(ran, 1);
        QVERIFY(panel1WhenRun.isEmpty());
    }
};

QTEST_MAIN(ToolbarCommandsTest)
#include "tst_toolbarcommands.moc"
