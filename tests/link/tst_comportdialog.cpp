// SPDX-License-Identifier: MIT
#include "core/clock.h"
#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/settingsstore.h"
#include "link/comportselection.h"
#include "link/gui/comportdialog.h"
#include "link/programmerlink.h"
#include "link/serialport.h"
#include "tests/link/messageboxcatcher.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/simprocess.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zentrik;
using namespace zentrik::test;

namespace {

// Tests the COM port dialog end to end: a saved port number is loaded into the list, OK opens the
// chosen port and talks to a simulated writer, and Cancel backs out. Each test builds its own rig,
// which wires real settings, port, link and selection objects to a recording reporter. A test
// starts a writer first where it needs one, then builds the dialog, clicks a button and checks
// four places: the dialog, the saved setting, the status panels and the port.
const QString kSim = QStringLiteral(ZENTRIK_SIM_PATH);
const QString kFirmwareWarning = QStringLiteral("このファームウエアバージョンでは、AT90S2333/4433をサポートしません。");

// The dialog on a real SerialPort whose COM numbers resolve only through
// [Ports] bindings, so no port of the machine running the test is touched.
struct Rig
{
    // Members are built in this order and destroyed in reverse. The settings file lies in `dir`,
    // the port resolves through `settings`, and the later members hold on to the earlier ones, so
    // a reordering would use objects before they exist. `writer` comes last and is therefore the
    // first to go, while the directory with its link still exists.
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("zentrik.ini"))};
    // The empty system port list leaves the bindings in `settings` as the only way to resolve a
    // COM number.
    SerialPort port{PortResolver(settings, [] { return QList<SystemPort>(); })};
    SteadyClock clock;
    RecordingReporter reporter;
    LockFuseChoices choices;
    RecordingViews views;
    DeviceSelection devices{choices, settings, views};
    ProgrammerLink link{port, clock, reporter};
    ComPortSelection selection{link, settings, reporter, devices};
    std::unique_ptr<SimProcess> writer;

    Rig()
    {
        choices.fill();
        devices.fillList();
        // The lookup result is dereferenced unchecked, so the part must be in the catalogue. The
        // list is filled first so that there is an entry to select.
        devices.select(*DeviceCatalogue::listIndexOfPart(QStringLiteral("AT90S2313")));
    }

    // zentrik-sim on a pseudo-terminal, reached as COM `comNumber`.
    bool startWriter(int comNumber, const QStringList &arguments)
    {
        const QString linkPath = dir.filePath(QStringLiteral("writer"));
        writer = std::make_unique<SimProcess>(kSim, QStringList{QStringLiteral("--instant"), QStringLiteral("--link"),
                                                                linkPath}
                                                        + arguments);
        // Binds the number to the link path rather than to the terminal itself, so the port can be
        // configured by its COM number alone. An empty terminal path makes the result false.
        settings.setPortBinding(comNumber, linkPath);
        return !writer->terminalPath().isEmpty();
    }
};

QPushButton *button(const QDialog &dialog, const char *name)
{
    // Matches on the object name and gives null when no button has it. Callers click the result
    // directly, so the names must stay in step with the dialog.
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

}

class ComPortDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void listsTheTwentyPorts()
    {
        const QStringList entries = ComPortSelection::entries();
        // The placeholder plus twenty ports, so a list index equals its COM number and index 0
        // means no port.
        QCOMPARE(entries.size(), 21);
        QCOMPARE(entries.first(), QStringLiteral("????"));
        QCOMPARE(entries.at(1), QStringLiteral("COM1"));
        QCOMPARE(entries.last(), QStringLiteral("COM20"));
    }

    void loadSelectsTheSavedPort_data()
    {
        QTest::addColumn<QString>("saved");  // empty: no "ComNox"
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("portNumber");
        // With no usable saved number the list falls back to index 0 and the port keeps the COM7
        // it was configured with. "21" behaves the same, being one past the last entry.
        QTest::newRow("nothing saved") << "" << 0 << 7;
        QTest::newRow("COM4") << "4" << 4 << 4;
        QTest::newRow("out of the list") << "21" << 0 << 7;
    }

    void loadSelectsTheSavedPort()
    {
        QFETCH(QString, saved);
        QFETCH(int, index);
        QFETCH(int, portNumber);

        Rig rig;
        QVERIFY(rig.startWriter(7, {}));
        rig.port.configure(PortChoice::com(7));
        // Opened beforehand so that the closed port checked below must be the work of building the
        // dialog. The "before" text does the same for the cleared panel.
        QVERIFY(rig.port.open());
        rig.reporter.setStatusText(StatusPanel::Messages, QStringLiteral("before"));
        if (!saved.isEmpty())
            rig.settings.save(SettingsKeys::kComNox, saved);

        ComPortDialog dialog(rig.selection);
        QCOMPARE(dialog.portList()->count(), 21);
        QCOMPARE(dialog.portList()->currentIndex(), index);
        QCOMPARE(rig.port.choice().comNumber, portNumber);
        QVERIFY(!rig.port.isOpen());
        QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QString());
    }

    // Qt Test runs `ok` once for each row here, and the column names must match the QFETCH names
    // there.
    void ok_data()
    {
        QTest::addColumn<QStringList>("writer");  // zentrik-sim's options; empty: no writer at all
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("failure");  // the message box's text; empty: none
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<QString>("panel5");
        QTest::addColumn<bool>("portOpen");

        const QString retry = QStringLiteral(" のオープンに失敗しました。\rポート番号を再設定してください。");
        QTest::newRow("????") << QStringList{} << 0 << QStringLiteral("COM?") + retry << ""
                              << ""
                              << "" << false;
        // COM20 has no binding, so opening fails. The port panel still shows the attempted number,
        // but nothing is saved.
        QTest::newRow("no such port") << QStringList{} << 20 << QStringLiteral("COM20") + retry << ""
                                      << ""
                                      << "COM:20" << false;
        QTest::newRow("writer 3.9") << QStringList{"--software-version", "3.9"} << 3 << ""
                                    << "3"
                                    << "ライタを検出しました。 COM3"
                                    << "COM:3" << true;
        // 3.8 and 4.0 lie on either side of the accepted 3.9. Both give the warning, yet the port
        // stays open, the number is saved and the dialog is accepted.
        QTest::newRow("writer 3.8") << QStringList{"--software-version", "3.8"} << 3 << ""
                                    << "3" << kFirmwareWarning << "COM:3" << true;
        QTest::newRow("writer 4.0") << QStringList{"--software-version", "4.0"} << 3 << ""
                                    << "3" << kFirmwareWarning << "COM:3" << true;
        // No version was read, so nothing is said about it: the failed step stays in view.
        QTest::newRow("writer silent") << QStringList{"--silent", "S"} << 3 << ""
                                       << "3"
                                       << "ライタと通信ができませんでした。(Command_S)"
                                       << "COM:3" << false;
    }

    void ok()
    {
        QFETCH(QStringList, writer);
        QFETCH(int, chosen);
        QFETCH(QString, failure);
        QFETCH(QString, saved);
        QFETCH(QString, panel1);
        QFETCH(QString, panel5);
        QFETCH(bool, portOpen);

        Rig rig;
        if (!writer.isEmpty())
            QVERIFY2(rig.startWriter(3, writer), qPrintable(rig.writer->diagnostics()));
        ComPortDialog dialog(rig.selection);
        dialog.show();
        dialog.portList()->setCurrentIndex(chosen);
        // Must exist before the click, because click() runs the whole OK handler before it
        // returns.
        MessageBoxCatcher boxes;

        button(dialog, "Command_ok")->click();

        if (failure.isEmpty()) {
            QVERIFY(boxes.texts.isEmpty());
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(boxes.titles, QStringList{QStringLiteral("ポートオープン失敗")});
            QCOMPARE(boxes.icons.value(0), QMessageBox::Critical);
            // The lone carriage return between the sentences shows as a line break.
            QCOMPARE(boxes.texts, QStringList{QString(failure).replace(QLatin1Char('\r'), QLatin1Char('\n'))});
            // After a failure the dialog stays up so that another port can be chosen.
            QVERIFY(dialog.isVisible());
        }
        QCOMPARE(rig.settings.read(SettingsKeys::kComNox), saved);
        QCOMPARE(rig.reporter.panel(StatusPanel::Messages), panel1);
        QCOMPARE(rig.reporter.panel(StatusPanel::Port), panel5);
        QCOMPARE(rig.port.isOpen(), portOpen);
    }

    void failureTextCarriesALoneCarriageReturn()
    {
        Rig rig;
        rig.selection.load();
        const auto failure = rig.selection.openChosenPort(0);
        // QVERIFY leaves the test when there is no failure, so the dereference below is reached
        // only with a value.
        QVERIFY(failure);
        QCOMPARE(failure->text, QStringLiteral("COM? のオープンに失敗しました。\rポート番号を再設定してください。"));
    }

    void cancelLeavesThePortClosed()
    {
        Rig rig;
        QVERIFY(rig.startWriter(2, {}));
        rig.settings.save(SettingsKeys::kComNox, QStringLiteral("2"));
        rig.port.configure(PortChoice::com(2));
        QVERIFY(rig.port.open());
        ComPortDialog dialog(rig.selection);
        dialog.show();
        // Moves the list off the saved COM2 without confirming. The setting must still read "2" at
        // the end, which shows that a mere selection is not stored.
        dialog.portList()->setCurrentIndex(5);

        button(dialog, "Command_cancel")->click();

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("ライター接続確認が終了していません。"));
        QVERIFY(!rig.port.isOpen());
        QCOMPARE(rig.settings.read(SettingsKeys::kComNox), QStringLiteral("2"));
    }

    void tooltipsNameTheBoundDevices()
    {
        Rig rig;
        ComPortDialog dialog(rig.selection, [](int k) { return k == 2 ? QStringLiteral("/dev/ttyUSB0") : QString(); });
        QCOMPARE(dialog.portList()->itemText(2), QStringLiteral("COM2"));
        QCOMPARE(dialog.portList()->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyUSB0"));
        // An invalid variant, not an empty string: a port whose lookup gives no device gets no
        // tooltip data at all.
        QVERIFY(!dialog.portList()->itemData(3, Qt::ToolTipRole).isValid());
    }
};

// The dialog is a widget, so the test needs the full application object this macro creates.
QTEST_MAIN(ComPortDialogTest)
#include "tst_comportdialog.moc"
