// SPDX-License-Identifier: MIT
// What a user meets in the windows: nothing cut off at the default sizes,
// windows that come back where they can be reached, files taken by drag and
// drop, and a running command that can be stopped.
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "ops/gui/messagedialog.h"
#include "ops/messagedialogmodel.h"
#include "shell/mainwindow.h"
#include "shell/messagedialoghost.h"
#include "shell/settingswindow.h"
#include "shell/statusbar.h"
#include "tests/shell/shellrig.h"
#include "windowbase/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using namespace zentrik;
using Button = MessageDialogModel::Button;

namespace {

SimOptions chip(const QString &device)
{
    SimOptions options;
    options.device = device;
    return options;
}

}

class UserViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellRig> m_rig;

    MainWindow &window() { return m_rig->app().mainWindow(); }

    // A rig on a chip of the device the settings select.
    void startWith(const QString &device, int deviceIndex)
    {
        m_rig = std::make_unique<test::ShellRig>(chip(device));
        m_rig->store(QStringLiteral("device"), QString::number(deviceIndex));
        m_rig->store(QStringLiteral("ComNox"), QStringLiteral("1"));
        QVERIFY(m_rig->start());
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    // The toolbar button with this key.
    void click(const QString &key)
    {
        auto *button = window().toolBar()->findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
        QVERIFY2(button, qPrintable(key));
        QTest::mouseClick(window().toolBar()->widgetForAction(button), Qt::LeftButton);
        QVERIFY(m_rig->waitForCommand());
    }

    bool everyCommandEnabled()
    {
        for (Command command : allCommands()) {
            if (isToolbarButton(command) && !window().action(command)->isEnabled())
                return false;
        }
        QWidget *settings = window().child(Child::Setting);
        return settings->findChild<QPushButton *>(QStringLiteral("cmdFuseWrite"))->isEnabled()
               && settings->findChild<QComboBox *>(QStringLiteral("Combo_device"))->isEnabled();
    }

    // Every control of the settings window the user should see lies inside
    // what its window shows, and nothing needs scrolling.
    void verifySettingsWindowShowsEverything()
    {
        // The layouts settle as the window is shown and painted.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QMdiSubWindow *subWindow = window().child(Child::Setting);
        QVERIFY(window().mdiArea()->viewport()->rect().contains(subWindow->geometry()));
        auto *scroll = subWindow->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QWidget *viewport = scroll->viewport();
        int checked = 0;
        for (QWidget *control : scroll->widget()->findChildren<QWidget *>()) {
            const bool kind = qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)
                              || qobject_cast<QComboBox *>(control) || qobject_cast<QLineEdit *>(control)
                              || qobject_cast<QGroupBox *>(control);
            if (!kind || !control->isVisibleTo(subWindow))
                continue;
            const QRect place(control->mapTo(viewport, QPoint(0, 0)), control->size());
            QVERIFY2(viewport->rect().contains(place),
                     qPrintable(control->objectName() + QStringLiteral(" lies outside the window")));
            ++checked;
        }
        QVERIFY(checked > 20);
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const QString frames[] = {QStringLiteral("frmModify"), QStringLiteral("Combo_CKSEL"), QStringLiteral("CmdWrite")};
        for (const QString &name : frames)
            QVERIFY2(subWindow->findChild<QWidget *>(name), qPrintable(name));
    }

private slots:
    void cleanup()
    {
        m_rig.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void settingsWindowAtDefaultSize_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("index");
        QTest::newRow("every fuse list (AT90S2333)") << "AT90S2333" << 4;
        QTest::newRow("no fuse list (AT90S8515)") << "AT90S8515" << 8;
    }

    // On a first run, and again after "ウインドウの再整列".
    void settingsWindowAtDefaultSize()
    {
        QFETCH(QString, device);
        QFETCH(int, index);
        startWith(device, index);
        verifySettingsWindowShowsEverything();
        window().child(Child::Setting)->resize(100, 100);
        window().action(Command::WindowRearrange)->trigger();
        verifySettingsWindowShowsEverything();
    }

    void messageLines_data()
    {
        const QString crlf = QStringLiteral("\r\n");
        const QString detection = QStringLiteral("ライタと通信ができませんでした。") + crlf
                                  + QStringLiteral("PCとライタの接続を確認後、メニューバーの") + crlf
                                  + QStringLiteral("[通信チェック] [COMポート選択]を実行して下さい。") + crlf;
        QTest::addColumn<QString>("text");
        QTest::newRow("detection failure") << detection;
        QTest::newRow("detection failure with its reason")
            << detection + QStringLiteral("No such file or directory") + crlf;
        QTest::newRow("protected chip") << QStringLiteral("デバイスがプロテクトされています。") + crlf
                                               + QStringLiteral("チップイレース(<消 Erase>ボタン)を実行してください。");
        QTest::newRow("wrong chip")
            << QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。") + crlf
                   + QStringLiteral(
                       "購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。");
    }

    // Every line of a message lies inside the text area, and the text area
    // and the OK button inside the window. A line end after the last line
    // leaves no empty line above OK.
    void messageLines()
    {
        QFETCH(QString, text);
        startWith(QStringLiteral("AT90S8515"), 8);
        QString lastLineEnded = text;
        if (!lastLineEnded.endsWith(QStringLiteral("\r\n")))
            lastLineEnded += QStringLiteral("\r\n");
        m_rig->app().messageDialog().showMessage(MessageMode::Message, lastLineEnded);
        MessageDialog *dialog = m_rig->app().messageDialogHost().window();
        QVERIFY(dialog && dialog->isVisible());
        const int heightWithLineEnd = dialog->height();
        m_rig->app().messageDialog().showMessage(MessageMode::Message, lastLineEnded.chopped(2));
        QCOMPARE(dialog->height(), heightWithLineEnd);
        m_rig->app().messageDialog().showMessage(MessageMode::Message, text);
        const QLabel *area = dialog->textLabel();
        QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (shown.endsWith(QLatin1Char('\n')))
            shown.chop(1);
        QCOMPARE(area->text(), shown);
        QVERIFY2(area->heightForWidth(area->width()) <= area->height(),
                 qPrintable(
                     QStringLiteral("%1 px of text in %2 px").arg(area->heightForWidth(area->width())).arg(area->height())));
        QVERIFY(dialog->rect().contains(area->geometry()));
        const QPushButton *ok = dialog->button(Button::OkMiddle);
        QVERIFY(ok->isVisible());
        QVERIFY(ok->y() >= area->geometry().bottom());
        QVERIFY(dialog->rect().contains(ok->geometry()));
        // Never smaller than its given size.
        QVERIFY(dialog->height() >= Twips::of(dialog).toPixels(1800));
        QCOMPARE(dialog->width(), Twips::of(dialog).toPixels(5745));
    }

    void panelToolTip_data()
    {
        const QString path =
            QStringLiteral("/home/user/projects/avr/firmware/releases/2024/board-revision-b/odd/empty.hex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("whole");  // what a cut text still shows whole at its end
        QTest::newRow("short") << "ファイルをオープンしました。"
                               << "";
        QTest::newRow("firmware warning") << "このファームウエアバージョンでは、AT90S2333/4433をサポートしません。"
                                          << "";
        QTest::newRow("a port's long name")
            << "ライタと通信ができませんでした。(Command_S) /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0"
            << "";
        QTest::newRow("a file and its reason")
            << QStringLiteral("HEX ファイルのオープンエラー : %1 : レコードがひとつもありません").arg(path)
            << " : レコードがひとつもありません";
        QTest::newRow("a file, a line and its reason")
            << QStringLiteral("EEP  ファイルのオープンエラー : %1 : 12 行目 チェックサムが合いません").arg(path)
            << " : 12 行目 チェックサムが合いません";
    }

    // At the default window width a text in panel 1 is read whole, on the
    // panel or in its tool tip; a cut one shows "…". A path gives way before
    // the reason that follows it.
    void panelToolTip()
    {
        QFETCH(QString, text);
        QFETCH(QString, whole);
        startWith(QStringLiteral("AT90S8515"), 8);
        StatusBar *bar = window().panels();
        bar->setPanelText(1, text);
        QLabel *panel = bar->panel(1);
        QCOMPARE(bar->panelText(1), text);
        const int room = panel->contentsRect().width() - panel->indent();
        QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <= room);
        if (panel->text() == text) {
            QVERIFY(panel->toolTip().isEmpty());
        } else {
            QVERIFY(panel->text().contains(QChar(0x2026)));
            QCOMPARE(panel->toolTip(), text);
        }
        // Whole on the panel, or else in its tool tip.
        QCOMPARE(panel->text() == text ? panel->text() : panel->toolTip(), text);
        if (!whole.isEmpty()) {
            QVERIFY2(panel->text() != text, "the text was meant not to fit");
            QVERIFY2(panel->text().endsWith(whole), qPrintable(panel->text()));
            QVERIFY(panel->text().startsWith(text.section(QStringLiteral(" : "), 0, 0) + QStringLiteral(" : /")));
        }

        // Wider, the whole text shows again.
        window().resize(3000, window().height());
        QTRY_COMPARE(panel->text(), text);
        QVERIFY(panel->toolTip().isEmpty());
    }

    void minimizedChildAtExit_data()
    {
        QTest::addColumn<int>("child");
        QTest::addColumn<QString>("leftKey");
        QTest::addColumn<QString>("topKey");
        QTest::newRow("flash dump") << int(Child::Program) << "PgmLeft"
                                    << "PgmTop";
        QTest::newRow("settings") << int(Child::Setting) << "SetLeft"
                                  << "SetTop";
    }

    // A child minimized at exit keeps its normal place, not its icon's, and
    // comes back as a normal window there.
    void minimizedChildAtExit()
    {
        QFETCH(int, child);
        QFETCH(QString, leftKey);
        QFETCH(QString, topKey);
        startWith(QStringLiteral("AT90S8515"), 8);
        QMdiSubWindow *subWindow = window().child(Child(child));
        const Twips twips = Twips::of(&window());
        subWindow->move(twips.toPixels(600, 450));
        const QSize size = subWindow->size();
        subWindow->showMinimized();
        QTRY_VERIFY(subWindow->isMinimized());
        m_rig->exit();
        QCOMPARE(m_rig->stored(leftKey), QStringLiteral("600"));
        QCOMPARE(m_rig->stored(topKey), QStringLiteral("450"));
        if (Child(child) == Child::Program) {
            QCOMPARE(twips.toPixels(m_rig->stored(QStringLiteral("PgmWidth")).toDouble()), size.width());
            QCOMPARE(twips.toPixels(m_rig->stored(QStringLiteral("PgmHeight")).toDouble()), size.height());
        }

        QVERIFY(m_rig->start());
        subWindow = window().child(Child(child));
        QVERIFY(!subWindow->isMinimized());
        QCOMPARE(subWindow->geometry(), QRect(twips.toPixels(600, 450), size));
    }

    void offScreenMainWindow_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("size");  // width and height; empty: not stored
        QTest::addColumn<QPoint>("place");  // where the frame's top left ends, in pixels
        const QPoint defaultPlace(7, 7);
        QTest::newRow("a screen no longer attached") << "200000"
                                                     << "-1131"
                                                     << "" << defaultPlace;
        QTest::newRow("above the screen") << "100"
                                          << "-20000"
                                          << "" << defaultPlace;
        QTest::newRow("left of the screen") << "-100000"
                                            << "100"
                                            << "" << defaultPlace;
        QTest::newRow("partly out, title bar reachable: moved in") << "-3000"
                                                                   << "300"
                                                                   << "" << QPoint(0, 20);
        QTest::newRow("far beyond any screen") << "1e12"
                                               << "1e12"
                                               << "" << defaultPlace;
        QTest::newRow("a size far beyond any screen") << "100"
                                                      << "100"
                                                      << "1e12" << QPoint(0, 0);
        QTest::newRow("a size beyond what a number of pixels holds") << "100"
                                                                     << "100"
                                                                     << "1e30" << QPoint(0, 0);
    }

    // The main window opens on the screen, frame included: a place nobody
    // can reach gives way to the default place, one partly out moves in,
    // and a size beyond the screen shrinks to it.
    void offScreenMainWindow()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, size);
        QFETCH(QPoint, place);
        m_rig = std::make_unique<test::ShellRig>();
        m_rig->store(QStringLiteral("MainLeft"), left);
        m_rig->store(QStringLiteral("MainTop"), top);
        if (!size.isEmpty()) {
            m_rig->store(QStringLiteral("MainWidth"), size);
            m_rig->store(QStringLiteral("MainHeight"), size);
        }
        QVERIFY(m_rig->start());
        const QRect available = window().screen()->availableGeometry();
        QTRY_VERIFY(available.contains(window().frameGeometry()));
        QCOMPARE(window().frameGeometry().topLeft(), place);
        if (!size.isEmpty())
            QCOMPARE(window().frameGeometry().size(), available.size());
    }

    void stop_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<char>("letter");  // the command during which the user stops
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("escape");           // the Escape key rather than the button
        QTest::addColumn<QByteArrayList>("after");  // what goes out after the stop
        QTest::addColumn<QString>("note");          // what the dialog says the chip holds
        const QByteArrayList leave{"L"};
        const QString partlyWritten = QStringLiteral("\r\nチップは消去済みで、書込みは途中です。");
        const QString fusesWritten =
            QStringLiteral("\r\nヒューズビットは書き込みました。\r\nロックビットは書き込んでいません。");
        QTest::newRow("Program, writing flash") << "Program" << 'c' << 40 << false << leave << partlyWritten;
        QTest::newRow("Program, by Escape") << "Program" << 'c' << 40 << true << leave << partlyWritten;
        // Detection closes the port it could not finish on: nothing to leave.
        QTest::newRow("Program, detection") << "Program" << 'V' << 1 << false << QByteArrayList{} << QString();
        // Stopped as detection ends: the signature before the erase gets no
        // answer, and the erase it would allow must not go out either.
        QTest::newRow("Program, end of detection") << "Program" << 'T' << 1 << false << leave << QString();
        // The erase, once sent, still ends with its own 'L' (it cannot be
        // taken back); the stop then ends Program before it writes a word.
        QTest::newRow("Program, erase") << "Program" << 'e' << 1 << false << QByteArrayList{"L", "L"} << partlyWritten;
        QTest::newRow("Program, writing EEPROM") << "Program" << 'D' << 1 << false << leave << partlyWritten;
        QTest::newRow("Program, its verify") << "Program" << 'R' << 10 << false << leave << QString();
        QTest::newRow("Read, reading flash") << "Read" << 'R' << 100 << false << leave << QString();
        QTest::newRow("Read, reading EEPROM") << "Read" << 'd' << 10 << false << leave << QString();
        QTest::newRow("Verify") << "Verify" << 'R' << 30 << true << leave << QString();
        QTest::newRow("Erase, end of detection") << "Erase" << 'T' << 1 << false << leave << QString();
        QTest::newRow("Lock/Fuse WRITE, fuses") << "cmdFuseWrite" << 'f' << 1 << false << leave << fusesWritten;
        QTest::newRow("Lock/Fuse WRITE, device check") << "cmdFuseWrite" << 's' << 1 << true << leave << QString();
        QTest::newRow("Lock/Fuse READ, device check") << "cmdFuseRead" << 's' << 1 << false << leave << QString();
    }

    // "中止" during a command: the exchange on the wire completes, the writer
    // leaves programming mode, the images stay as they were, no report is
    // written, the dialog and panel 1 say so and every control is back.
    void stop()
    {
        QFETCH(QString, key);
        QFETCH(char, letter);
        QFETCH(int, nth);
        QFETCH(bool, escape);
        QFETCH(QByteArrayList, after);
        QFETCH(QString, note);
        startWith(QStringLiteral("AT90S2343"), 5);
        ProgramState &state = m_rig->app().state();
        for (int i = 0; i < 400; ++i)
            state.flashImage[i] = char(i * 7);
        state.eepromImage[3] = char(0x5A);
        QList<std::uint16_t> chipWords;
        for (int word = 0; word < 1024; ++word)
            chipWords << std::uint16_t(0x1234 + word);
        m_rig->writer.chip().setFlash(chipWords);
        m_rig->writer.chip().setEeprom(QList<std::uint8_t>(128, 0x33));
        const QByteArray flashBefore = state.flashImage;
        const QByteArray eepromBefore = state.eepromImage;
        const QString report = m_rig->workDir() + QStringLiteral("avrvfy.txt");
        QFile::remove(report);

        QByteArrayList wire;
        int seen = 0;
        qsizetype stoppedAt = -1;
        bool barBesideButton = false;
        const auto pressStop = [&] {
            MessageDialog *dialog = m_rig->app().messageDialogHost().window();
            QVERIFY(dialog && dialog->isVisible());
            QPushButton *stopButton = dialog->button(Button::Stop);
            QVERIFY(stopButton->isVisible());
            QCOMPARE(stopButton->text(), QStringLiteral("中止"));
            barBesideButton = !dialog->progressBar()->geometry().intersects(stopButton->geometry());
            stoppedAt = wire.size();
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(stopButton, Qt::LeftButton);
        };
        m_rig->writer.setCommandHook([&](const QByteArray &command) {
            wire << command;
            if (command.startsWith(letter) && ++seen == nth) {
                // A late reply: the press lands while this exchange waits.
                m_rig->writer.options().faults.lateBy = 0.2;
                m_rig->writer.options().faults.lateCommands = QByteArray(1, letter);
                test::ShellRig::onWindowThread(pressStop);
            }
        });

        // A stopped Lock/Fuse WRITE must not go on to lock the chip.
        m_rig->app().choices().setIndex(LockFuseChoices::LockBit, 0);
        const Chip chipBefore = m_rig->writer.chip();
        if (key.startsWith(QLatin1String("cmd")))
            window().child(Child::Setting)->findChild<QPushButton *>(key)->click();
        else
            click(key);
        QVERIFY(m_rig->waitForCommand());

        QVERIFY2(stoppedAt >= 0, "the command ended before the stop");
        QVERIFY(barBesideButton);
        // After the stop only the leave-programming-mode command went out.
        QCOMPARE(wire.mid(stoppedAt).join(','), after.join(','));
        QCOMPARE(m_rig->writer.chip().lockBits(), chipBefore.lockBits());
        QCOMPARE(state.flashImage, flashBefore);
        QCOMPARE(state.eepromImage, eepromBefore);
        QVERIFY(!QFile::exists(report));
        for (QMdiSubWindow *subWindow : window().mdiArea()->subWindowList())
            QVERIFY(subWindow->objectName() != QLatin1String("frmVerify"));
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("中止しました。"));
        QCOMPARE(m_rig->app().messageDialog().mode(), std::optional(MessageMode::Message));
        QCOMPARE(m_rig->app().messageDialog().text(), QStringLiteral("中止しました。") + note);
        QVERIFY(m_rig->app().messageDialog().buttonVisible(Button::OkMiddle));
        QVERIFY(!m_rig->app().messageDialog().buttonVisible(Button::Stop));
        QVERIFY(everyCommandEnabled());

        // The next command runs whole again.
        wire.clear();
        m_rig->writer.options().faults.lateBy = 0;
        m_rig->writer.setCommandHook([&](const QByteArray &command) { wire << command; });
        click(QStringLiteral("Erase"));
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"));
        QVERIFY(wire.contains("e"));
    }

    void stopTooLate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<char>("letter");  // the command during which the user stops
        QTest::addColumn<int>("nth");      // -1: its last one
        QTest::addColumn<bool>("silent");  // that command gets no answer
        QTest::addColumn<QByteArrayList>("after");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("ending");  // the dialog's
        QTest::addColumn<bool>("choicesReset");
        const QString erased = QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。");
        const QString stopped = QStringLiteral("中止しました。");
        // Once 'e' is out the chip is erased whatever is pressed: the erase
        // leaves programming mode and tells its own outcome.
        QTest::newRow("Erase, during the erase")
            << "Erase" << 'e' << 1 << false << QByteArrayList{"L"} << erased << erased << true;
        const QString notErased = QStringLiteral("Flash & EEPROM メモリクリアー失敗");
        QTest::newRow("Erase, the erase unanswered")
            << "Erase" << 'e' << 1 << true << QByteArrayList{"L"} << notErased << notErased << false;
        // A stop during the last exchange cuts nothing off.
        QTest::newRow("Erase, its last exchange")
            << "Erase" << 'L' << -1 << false << QByteArrayList{} << erased << erased << true;
        QTest::newRow("Program, its last exchange")
            << "Program" << 'L' << -1 << false << QByteArrayList{} << QStringLiteral("プログラム終了しました。")
            << QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK") << false;
        // A Read takes nothing into the images once the user has asked it to stop.
        QTest::newRow("Read, its last exchange")
            << "Read" << 'L' << -1 << false << QByteArrayList{"L"} << stopped << stopped << false;
    }

    // "中止" that comes too late to stop anything says what really happened.
    void stopTooLate()
    {
        QFETCH(QString, key);
        QFETCH(char, letter);
        QFETCH(int, nth);
        QFETCH(bool, silent);
        QFETCH(QByteArrayList, after);
        QFETCH(QString, panel);
        QFETCH(QString, ending);
        QFETCH(bool, choicesReset);
        startWith(QStringLiteral("AT90S2343"), 5);
        ProgramState &state = m_rig->app().state();
        for (int i = 0; i < 64; ++i)
            state.flashImage[i] = char(i * 7);
        state.eepromImage[3] = char(0x5A);
        if (nth < 0) {
            // A run of its own finds the last one.
            nth = 0;
            m_rig->writer.setCommandHook([&](const QByteArray &command) { nth += command.startsWith(letter); });
            click(key);
            m_rig->app().messageDialog().closeMessage();
        }
        const QByteArray flashBefore = state.flashImage;
        LockFuseChoices &choices = m_rig->app().choices();
        choices.setIndex(LockFuseChoices::LockBit, 0);

        QByteArrayList wire;
        int seen = 0;
        qsizetype stoppedAt = -1;
        m_rig->writer.setCommandHook([&](const QByteArray &command) {
            wire << command;
            if (command.startsWith(letter) && ++seen == nth) {
                m_rig->writer.options().faults.lateBy = 0.2;
                m_rig->writer.options().faults.lateCommands = QByteArray(1, letter);
                if (silent)
                    m_rig->writer.options().faults.silentCommands = QByteArray(1, letter);
                test::ShellRig::onWindowThread([&] {
                    stoppedAt = wire.size();
                    m_rig->app().messageDialogHost().window()->button(Button::Stop)->click();
                });
            }
        });
        click(key);

        QVERIFY2(stoppedAt >= 0, "the command ended before the stop");
        QCOMPARE(wire.mid(stoppedAt).join(','), after.join(','));
        QCOMPARE(window().panels()->panelText(1), panel);
        QCOMPARE(m_rig->app().messageDialog().mode(), std::optional(MessageMode::Message));
        QCOMPARE(m_rig->app().messageDialog().text(), ending);
        QCOMPARE(choices.index(LockFuseChoices::LockBit), choicesReset ? 2 : 0);
        QCOMPARE(state.flashImage, flashBefore);
        QVERIFY(everyCommandEnabled());
    }

    // "中止" while the writer keeps an exchange waiting for its time-out: the
    // press is answered at once, the button off and the window saying the
    // command is stopping, until the command has ended.
    void stopDuringASilentReply()
    {
        startWith(QStringLiteral("AT90S2343"), 5);
        const QString stopping = QStringLiteral("中止しています。通信中のコマンドが終わるまでお待ちください。");
        int reads = 0;
        bool pressed = false;
        bool offAtOnce = false;
        QString textAtOnce;
        QStringList textsAfter;  // what the window said as each later command went out
        bool enabledAfter = true;
        m_rig->writer.setCommandHook([&](const QByteArray &command) {
            if (pressed) {
                test::ShellRig::onWindowThread([&] {
                    MessageDialog *dialog = m_rig->app().messageDialogHost().window();
                    textsAfter << dialog->textLabel()->text();
                    enabledAfter = enabledAfter && dialog->button(Button::Stop)->isEnabled();
                });
            }
            if (command.startsWith('R') && ++reads == 10) {
                m_rig->writer.options().faults.silentCommands = "R";
                test::ShellRig::onWindowThread([&] {
                    MessageDialog *shown = m_rig->app().messageDialogHost().window();
                    QPushButton *stop = shown->button(Button::Stop);
                    stop->click();
                    pressed = true;
                    offAtOnce = stop->isVisible() && !stop->isEnabled();
                    textAtOnce = shown->textLabel()->text();
                    // Pressed again, or Escape: nothing more is asked.
                    stop->click();
                    QTest::keyClick(shown, Qt::Key_Escape);
                });
            }
        });
        click(QStringLiteral("Verify"));

        QVERIFY(pressed);
        QVERIFY(offAtOnce);
        QCOMPARE(textAtOnce, stopping);
        // Only the leave-programming-mode command followed, and the window
        // still said it was stopping.
        QCOMPARE(textsAfter, QStringList{stopping});
        QVERIFY(!enabledAfter);
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("中止しました。"));
        QCOMPARE(m_rig->app().messageDialog().text(), QStringLiteral("中止しました。"));

        // The next command's "中止" can be pressed again.
        m_rig->writer.options().faults.silentCommands.clear();
        bool enabledNext = false;
        m_rig->writer.setCommandHook([&](const QByteArray &command) {
            if (command.startsWith('R')) {
                test::ShellRig::onWindowThread([&] {
                    enabledNext = m_rig->app().messageDialogHost().window()->button(Button::Stop)->isEnabled();
                });
            }
        });
        click(QStringLiteral("Verify"));
        QVERIFY(enabledNext);
    }

    void drop_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("code");
        QTest::newRow("code file") << "blink.hex" << true;
        QTest::newRow("code file, upper case") << "BLINK.ROM" << true;
        QTest::newRow("data file") << "blink.eep" << false;
        QTest::newRow("data file, upper case") << "BLINK.EEP" << false;
    }

    // A dropped code file opens as "コード/データファイルを開く" with that name,
    // its data file with it; a dropped data file opens as the data file.
    // While a command runs the window takes no drop.
    void drop()
    {
        QFETCH(QString, name);
        QFETCH(bool, code);
        startWith(QStringLiteral("AT90S8515"), 8);
        const QString base = m_rig->dir.filePath(QStringLiteral("blink"));
        const QString path = m_rig->dir.filePath(name);
        const auto write = [](const QString &file, const QByteArray &text) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        };
        write(code ? path : base + QStringLiteral(".hex"), ":02000000AABB99\r\n:00000001FF\r\n");
        write(code ? QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName()
                         + QStringLiteral(".eep")
                   : path,
              ":010003005AA2\r\n:00000001FF\r\n");
        ProgramState &state = m_rig->app().state();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint inside = window().rect().center();
        const auto dragEnter = [&] {
            QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window(), &enter);
            return enter.isAccepted();
        };
        const auto drop = [&] {
            QDropEvent dropped(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window(), &dropped);
        };

        window().setCommandRunning(true);
        QVERIFY(!dragEnter());
        drop();
        QVERIFY(state.codeFileName.isEmpty() && state.dataFileName.isEmpty());
        window().setCommandRunning(false);

        QVERIFY(dragEnter());
        drop();
        QCOMPARE(quint8(state.eepromImage[3]), quint8(0x5A));
        if (code) {
            QCOMPARE(state.codeFileName, path);
            // Word 0 is BBAA, kept high byte first.
            QCOMPARE(quint8(state.flashImage[0]), quint8(0xBB));
            QCOMPARE(quint8(state.flashImage[1]), quint8(0xAA));
            QCOMPARE(window().panels()->panelText(1), QStringLiteral("ファイルをオープンしました。"));
            QCOMPARE(window().child(Child::Program)->windowTitle(), QStringLiteral("Program : ") + path);
        } else {
            QVERIFY(state.codeFileName.isEmpty());
            QCOMPARE(quint8(state.flashImage[0]), quint8(0xFF));
        }
        // No file dialog was asked.
        QVERIFY(m_rig->filePrompts.requests.isEmpty());

        // A file of another kind is not taken.
        data.setUrls({QUrl::fromLocalFile(m_rig->dir.filePath(QStringLiteral("notes.txt")))});
        QVERIFY(!dragEnter());
    }

    void dropSeveral_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("opens");       // as the pair
        QTest::addColumn<QString>("refusal");  // the box's first line
        QTest::newRow("code, then its data file") << QStringList{"blink.hex", "blink.eep"} << true << QString();
        QTest::newRow("data, then its code file") << QStringList{"blink.eep", "blink.hex"} << true << QString();
        QTest::newRow("the pair in other letter case") << QStringList{"BOOT.ROM", "BOOT.EEP"} << true << QString();
        QTest::newRow("another data file")
            << QStringList{"blink.hex", "other.eep"} << false
            << "{dir}/blink.hex と {dir}/other.eep は、コードファイルとそのデータファイルの組ではありません。";
        QTest::newRow("one file twice")
            << QStringList{"blink.hex", "blink.hex"} << false
            << "{dir}/blink.hex と {dir}/blink.hex は、コードファイルとそのデータファイルの組ではありません。";
        QTest::newRow("an ELF file and a data file")
            << QStringList{"blink.elf", "blink.eep"} << false
            << "{dir}/blink.elf と {dir}/blink.eep は、コードファイルとそのデータファイルの組ではありません。";
        QTest::newRow("three files") << QStringList{"blink.hex", "blink.eep", "other.eep"} << false
                                     << "3 個のファイルを一度に開くことはできません。";
        QTest::newRow("a file and a web address") << QStringList{"blink.hex", "http://example.com/blink.eep"} << false
                                                  << "2 個のファイルを一度に開くことはできません。";
    }

    // Two dropped files open together when they are a code file and its
    // data file; any other drop of several files opens nothing and a box
    // says why.
    void dropSeveral()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, opens);
        QFETCH(QString, refusal);
        startWith(QStringLiteral("AT90S8515"), 8);
        const QString dir = m_rig->dir.path();
        QList<QUrl> urls;
        for (const QString &name : names) {
            if (name.contains(QLatin1Char(':'))) {
                urls << QUrl(name);
                continue;
            }
            const QString path = m_rig->dir.filePath(name);
            urls << QUrl::fromLocalFile(path);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(name.endsWith(QLatin1String("eep"), Qt::CaseInsensitive) ? ":010003005AA2\r\n:00000001FF\r\n"
                                                                               : ":02000000AABB99\r\n:00000001FF\r\n");
        }
        ProgramState &state = m_rig->app().state();
        const QByteArray flashBefore = state.flashImage;
        const QByteArray eepromBefore = state.eepromImage;
        QMimeData data;
        data.setUrls(urls);
        const QPoint inside = window().rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &dropped);
        QCoreApplication::processEvents();

        if (opens) {
            const QString code = names.at(names.at(0).endsWith(QLatin1String("eep"), Qt::CaseInsensitive) ? 1 : 0);
            QCOMPARE(state.codeFileName, m_rig->dir.filePath(code));
            QCOMPARE(state.dataFileName, m_rig->dir.filePath(QFileInfo(code).completeBaseName() + QLatin1Char('.')
                                                             + (code == code.toUpper() ? "EEP" : "eep")));
            QCOMPARE(quint8(state.flashImage[0]), quint8(0xBB));
            QCOMPARE(quint8(state.eepromImage[3]), quint8(0x5A));
            QCOMPARE(window().panels()->panelText(1), QStringLiteral("ファイルをオープンしました。"));
            QVERIFY(m_rig->filePrompts.informed.isEmpty());
            return;
        }
        QVERIFY(state.codeFileName.isEmpty() && state.dataFileName.isEmpty());
        QCOMPARE(state.flashImage, flashBefore);
        QCOMPARE(state.eepromImage, eepromBefore);
        QCOMPARE(m_rig->filePrompts.informed.size(), 1);
        const QStringList lines = m_rig->filePrompts.informed.first().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QString(refusal).replace(QStringLiteral("{dir}"), dir));
        QCOMPARE(lines.last(), QStringLiteral("一度に開けるのは、コードファイル（.hex、.rom）と、その名前の拡張子を .eep "
                                              "にしたデータファイルの組だけです。"));
    }

    void dropOnAnyPart_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the flash dump") << "txtPrg";
        QTest::newRow("the EEPROM dump") << "txtEEp";
        QTest::newRow("the address field") << "txtAddress";
        QTest::newRow("the data field") << "txtData";
    }

    // A file dropped on any part of the window opens, wherever it lands,
    // and no field takes its name as text.
    void dropOnAnyPart()
    {
        QFETCH(QString, target);
        startWith(QStringLiteral("AT90S8515"), 8);
        const QString path = m_rig->dir.filePath(QStringLiteral("blink.hex"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(":02000000AABB99\r\n:00000001FF\r\n");
        out.close();
        QWidget *widget = window().findChild<QWidget *>(target);
        QVERIFY(widget);
        if (auto *scrolled = qobject_cast<QAbstractScrollArea *>(widget))
            widget = scrolled->viewport();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        const QLineEdit *field = qobject_cast<QLineEdit *>(widget);
        const QString fieldText = field ? field->text() : QString();
        const QPoint inside = widget->rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &dropped);
        QCOMPARE(m_rig->app().state().codeFileName, path);
        if (field)
            QCOMPARE(field->text(), fieldText);
    }

    // A dropped ELF file opens as a code file and is its own data file.
    void dropAnElfFile()
    {
        startWith(QStringLiteral("AT90S8515"), 8);
        const QString path = m_rig->dir.filePath(QStringLiteral("blink.elf"));
        QVERIFY(QFile::copy(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s8515.elf"), path));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint inside = window().rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &dropped);

        const ProgramState &state = m_rig->app().state();
        QCOMPARE(state.codeFileName, path);
        QCOMPARE(state.dataFileName, path);
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("ファイルをオープンしました。"));
        QCOMPARE(window().child(Child::Eeprom)->windowTitle(), QStringLiteral("EEPROM : ") + path);
        QCOMPARE(quint8(state.eepromImage[8]), quint8('Z'));  // the banner, after the pattern table
    }
};

QTEST_MAIN(UserViewTest)
#include "tst_userview.moc"
