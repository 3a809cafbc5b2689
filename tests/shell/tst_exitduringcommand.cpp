// SPDX-License-Identifier: MIT
// Exit while a device command runs, as a user or the system gives it: the
// menu item, the close box, SIGTERM and SIGHUP. The program, put together as
// it runs for a user, talks to zentrik-sim through a pseudo-terminal and
// QSerialPort on the steady clock; the wire trace is kept on the way.
#include "core/clock.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "link/serialport.h"
#include "ops/messagedialogmodel.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "tests/ops/recordingport.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/simprocess.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <unistd.h>

#include <csignal>
#include <memory>

using namespace zentrik;
using Button = MessageDialogModel::Button;

namespace {

constexpr int kAt90s8515 = 8;  // its place in the device list
const QString kExiting =
    QStringLiteral("終了します。実行中のコマンドを中止しています。通信中のコマンドが終わるまでお待ちください。");

QString settingsFileIn(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("Settings/Index_First_Flag"), 1);
    file.setValue(QStringLiteral("Settings/Index_Com_Flag"), 1);
    file.setValue(QStringLiteral("Settings/ComNox"), 1);
    file.setValue(QStringLiteral("Settings/device"), kAt90s8515);
    return path;
}

// The program on a writer of its own, with an AT90S8515 in the socket and
// the wire's and the chip's own times.
struct PtyProgram
{
    explicit PtyProgram(const QStringList &simArguments)
        : sim(QStringLiteral(ZENTRIK_SIM_PATH),
              QStringList{QStringLiteral("--device"), QStringLiteral("AT90S8515")} + simArguments)
        , serial(sim.terminalPath())
        , port(serial)
        , settings(settingsFileIn(dir))
    {
    }

    bool start()
    {
        ApplicationOptions options;
        options.settings = &settings;
        options.port = &port;
        options.clock = &clock;
        options.lockDirectory = dir.path();
        options.workDirectory = dir.path();
        options.hooks.showGuide = [](QWidget *) {};
        options.hooks.showComDialog = [](QWidget *) {};
        options.filePrompts = &prompts;
        options.quit = [this] { ++quits; };
        app = std::make_unique<Application>(std::move(options));
        return app->start();
    }

    QTemporaryDir dir;
    test::SimProcess sim;
    SerialPort serial;
    test::RecordingPort port;
    SteadyClock clock;
    SettingsStore settings;
    test::ScriptedPrompts prompts;
    int quits = 0;
    std::unique_ptr<Application> app;
};

}

class ExitDuringCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void exitStopsTheCommand_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("command");  // the toolbar key
        QTest::addColumn<char>("letter");      // exit once this many of it are out
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("simArguments");
        QTest::newRow("終了(&X) during Program") << "menu"
                                                 << "Program" << 'c' << 40 << QStringList{};
        QTest::newRow("close box during Program") << "close"
                                                  << "Program" << 'c' << 40 << QStringList{};
        QTest::newRow("SIGTERM during Program") << "SIGTERM"
                                                << "Program" << 'c' << 40 << QStringList{};
        QTest::newRow("SIGHUP during Program") << "SIGHUP"
                                               << "Program" << 'c' << 40 << QStringList{};
        // Quick chip writes, to reach the verify sooner.
        QTest::newRow("SIGTERM during its verify") << "SIGTERM"
                                                   << "Program" << 'R' << 20
                                                   << QStringList{QStringLiteral("--flash-write"), QStringLiteral("0"),
                                                                  QStringLiteral("--eeprom-write"), QStringLiteral("0")};
        // The exchange on the wire runs out its time-out first; the window
        // says why the program has not ended yet.
        QTest::newRow("SIGTERM while a reply is awaited")
            << "SIGTERM"
            << "Verify" << 'R' << 1 << QStringList{QStringLiteral("--silent"), QStringLiteral("R")};
    }

    // Exit during a device command stops it as "中止" does: the exchange on
    // the wire ends, the writer leaves programming mode, and the program
    // ends soon after, saying so while it waits, without a verdict.
    void exitStopsTheCommand()
    {
        QFETCH(QString, how);
        QFETCH(QString, command);
        QFETCH(char, letter);
        QFETCH(int, count);
        QFETCH(QStringList, simArguments);
        PtyProgram program(simArguments);
        QVERIFY2(!program.sim.terminalPath().isEmpty(), qPrintable(program.sim.diagnostics()));
        QVERIFY(program.start());
        MainWindow &window = program.app->mainWindow();
        const QString image = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/big-at90s8515.hex");
        program.prompts.answers << image;
        window.action(Command::FileOpen)->trigger();
        QCOMPARE(program.app->state().codeFileName, image);

        QStringList said;
        MessageDialogModel &dialog = program.app->messageDialog();
        bool stopOfferedWhileExiting = false;
        connect(&dialog, &MessageDialogModel::changed, this, [&] {
            if (dialog.shown() && (said.isEmpty() || said.last() != dialog.text()))
                said << dialog.text();
            stopOfferedWhileExiting =
                stopOfferedWhileExiting || (dialog.text() == kExiting && dialog.buttonEnabled(Button::Stop));
        });
        qsizetype exitAt = -1;
        QElapsedTimer sinceExit;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (exitAt >= 0 || program.port.count(letter) < count)
                return;
            exitAt = program.port.commands().size();
            sinceExit.start();
            if (how == QLatin1String("menu"))
                window.action(Command::FileExit)->trigger();
            else if (how == QLatin1String("close"))
                window.close();
            else
                ::kill(::getpid(), how == QLatin1String("SIGTERM") ? SIGTERM : SIGHUP);
        });
        watch.start(5);
        auto *button = window.toolBar()->findChild<QAction *>(command, Qt::FindDirectChildrenOnly);
        QVERIFY(button);
        button->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(program.quits, 1, 20000);
        const qint64 took = sinceExit.elapsed();
        watch.stop();

        QVERIFY2(exitAt >= 0, "the command ended before the exit");
        // A signal is seen between two exchanges; then at most the exchange
        // on the wire, and 'L'. No phase begins after it.
        const QByteArrayList after = program.port.commands().mid(exitAt);
        QVERIFY2(!after.isEmpty() && after.size() <= 32 && after.last() == "L" && after.count("L") == 1
                     && !after.contains("P"),
                 after.join(',').constData());
        // Generous: the whole command would take far longer, and one
        // time-out of 5 s may be running.
        QVERIFY2(took < 10000, qPrintable(QString::number(took)));
        QVERIFY(said.contains(kExiting));
        // While it waits, nothing more can be asked.
        QVERIFY(!stopOfferedWhileExiting);
        for (const QString &text : said)
            QVERIFY2(!text.startsWith(QStringLiteral("ベリファイ　FLASH")), qPrintable(text));
        // The exit steps ran: the place is stored and the work files are gone.
        QVERIFY(!window.isVisible());
        QVERIFY(!QFile::exists(program.dir.filePath(QStringLiteral("avrhex.txt"))));
        QVERIFY(!QFile::exists(program.dir.filePath(QStringLiteral("avrvfy.txt"))));
        QVERIFY(!program.settings.read(SettingsKeys::kMainLeft).isEmpty());
    }
};

QTEST_MAIN(ExitDuringCommandTest)
#include "tst_exitduringcommand.moc"
