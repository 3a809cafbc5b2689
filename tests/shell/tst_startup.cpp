// SPDX-License-Identifier: MIT
#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "ops/messagedialogmodel.h"
#include "shell/mainwindow.h"
#include "tests/shell/shellrig.h"
#include "tests/support/returninguser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <utility>

using namespace zentrik;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // First run: the guide (without an owner, before the lists are filled
    // and before the main window shows), the first device, then the COM port
    // dialog; the second run shows neither and keeps the device.
    void firstRunThenSecondRun()
    {
        test::ShellRig rig;
        bool listsEmptyDuringGuide = false;
        bool mainShownDuringGuide = true;
        QString labelDuringComDialog;
        rig.duringGuide = [&] {
            listsEmptyDuringGuide = rig.app().selection().names().isEmpty();
            mainShownDuringGuide = rig.app().mainWindow().isVisible();
        };
        rig.duringComDialog = [&] { labelDuringComDialog = rig.app().selection().programSizeLabel(); };
        QVERIFY(rig.start());

        QCOMPARE(rig.guideShown, 1);
        QVERIFY(rig.guideOwnerless);
        QVERIFY(listsEmptyDuringGuide);
        QVERIFY(!mainShownDuringGuide);
        QCOMPARE(rig.comDialogShown, 1);
        QCOMPARE(labelDuringComDialog, QStringLiteral("Programメモリサイズ :  512 word"));
        QCOMPARE(rig.stored(QStringLiteral("Index_First_Flag")), QStringLiteral("1"));
        QCOMPARE(rig.stored(QStringLiteral("Index_Com_Flag")), QStringLiteral("1"));

        DeviceSelection &selection = rig.app().selection();
        QCOMPARE(selection.currentIndex(), 0);
        QCOMPARE(selection.currentText(), QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)"));
        QCOMPARE(selection.eepromSizeLabel(), QStringLiteral("EEPROM メモリサイズ :  64 byte"));
        QCOMPARE(rig.app().mainWindow().windowTitle(), QStringLiteral("Zentrik Version 1.40.25"));
        QVERIFY(rig.app().mainWindow().isVisible());
        QCOMPARE(rig.app().state().flashImage, QByteArray(kFlashImageBytes, char(0xFF)));
        QCOMPARE(rig.app().state().eepromImage, QByteArray(kEepromImageBytes, char(0xFF)));
        QCOMPARE(rig.app().state().programDir, QCoreApplication::applicationDirPath() + QLatin1Char('/'));

        selection.select(7);
        rig.exit();

        rig.guideShown = rig.comDialogShown = 0;
        rig.duringGuide = rig.duringComDialog = nullptr;
        QVERIFY(rig.start());
        QCOMPARE(rig.guideShown, 0);
        QCOMPARE(rig.comDialogShown, 0);
        QCOMPARE(rig.app().selection().currentIndex(), 7);
        QCOMPARE(rig.app().selection().sizes().flashWords, 2048);
    }

    // Deleting the guide's flag shows it once more.
    void guideAgainWhenItsFlagIsGone()
    {
        test::ShellRig rig;
        rig.store(QStringLiteral("Index_First_Flag"), QStringLiteral("0"));
        rig.store(QStringLiteral("Index_Com_Flag"), QStringLiteral("1"));
        QVERIFY(rig.start());
        QCOMPARE(rig.guideShown, 1);
        QCOMPARE(rig.comDialogShown, 0);
    }

    void storedDevice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selected");
        QTest::newRow("absent") << QString() << 0;
        QTest::newRow("last") << "9" << 9;
        QTest::newRow("padded") << " 5 " << 5;
        QTest::newRow("beyond the list") << "10" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("not a number") << "AT90S8515" << 0;
        QTest::newRow("a fraction") << "2.5" << 0;
    }

    // A stored device that is not an index of the list counts as the first,
    // and the store is put right.
    void storedDevice()
    {
        QFETCH(QString, stored);
        QFETCH(int, selected);
        test::ShellRig rig;
        if (!stored.isNull())
            rig.store(QStringLiteral("device"), stored);
        QVERIFY(rig.start());
        QCOMPARE(rig.app().selection().currentIndex(), selected);
        QCOMPARE(rig.stored(QStringLiteral("device")), QString::number(selected));
    }

    // A second copy ends at once: no window, nothing stored; the running
    // copy comes to the front, out of its icon.
    void secondCopyShowsTheFirst()
    {
        test::ShellRig first;
        QVERIFY(first.start());
        const int windows = QApplication::topLevelWidgets().size();
        MainWindow &running = first.app().mainWindow();
        running.showMinimized();
        QTRY_VERIFY(running.isMinimized());

        QTemporaryDir other;
        SettingsStore settings(other.filePath(QStringLiteral("settings.ini")));
        ApplicationOptions options;
        options.settings = &settings;
        options.lockDirectory = first.dir.path();
        options.workDirectory = other.path();
        int hooks = 0;
        options.hooks.showGuide = [&hooks](QWidget *) { ++hooks; };
        options.hooks.showComDialog = [&hooks](QWidget *) { ++hooks; };
        Application second(std::move(options));
        QVERIFY(!second.start());
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QCOMPARE(hooks, 0);
        settings.sync();
        QVERIFY(!QFile::exists(other.filePath(QStringLiteral("settings.ini"))));
        QVERIFY(!QFile::exists(other.filePath(QStringLiteral("avrhex.txt"))));
        QTRY_VERIFY(!running.isMinimized());
        QVERIFY(running.isVisible());
        QTRY_VERIFY(running.isActiveWindow());

        // Once the first copy has ended, the program starts again.
        first.exit();
        test::ShellRig again;
        QVERIFY(again.start());
    }

    // Files named on the command line open once the window is up: a code
    // file with its data file beside it, as Open does; a data file as the
    // data file, after any code file, so that it wins over the one beside
    // the code file. Names are taken from where the program was started.
    void opensTheFilesItIsGiven_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("eepromImage");  // a fixture's raw bytes
        QTest::newRow("code file and its pair") << QStringList{"w/blink.hex"} << "w/blink.hex"
                                                << "w/blink.eep"
                                                << "blink-at90s2313.eep.bin";
        QTest::newRow("data file alone") << QStringList{"w/blink.eep"} << ""
                                         << "w/blink.eep"
                                         << "blink-at90s2313.eep.bin";
        QTest::newRow("a data file of its own") << QStringList{"w/other.eep", "w/blink.hex"} << "w/blink.hex"
                                                << "w/other.eep"
                                                << "blink-at90s8515.eep.bin";
        QTest::newRow("ELF file") << QStringList{"w/blink.elf"} << "w/blink.elf"
                                  << "w/blink.elf"
                                  << "blink-at90s2313.eep.bin";
    }

    void opensTheFilesItIsGiven()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, code);
        QFETCH(QString, data);
        QFETCH(QString, eepromImage);
        QTemporaryDir started;
        QVERIFY(QDir(started.path()).mkdir(QStringLiteral("w")));
        const QString fixtures = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/");
        for (const auto &[from, to] :
             {std::pair{"blink-at90s2313.hex", "w/blink.hex"}, std::pair{"blink-at90s2313.eep", "w/blink.eep"},
              std::pair{"blink-at90s2313.elf", "w/blink.elf"}, std::pair{"blink-at90s8515.eep", "w/other.eep"}})
            QVERIFY(QFile::copy(fixtures + QLatin1String(from), started.filePath(QLatin1String(to))));
        QFile expected(fixtures + eepromImage);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray eeprom = expected.readAll();

        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started.path()));
        test::ShellRig rig;
        rig.files = files;
        const bool running = rig.start();
        QDir::setCurrent(before);
        QVERIFY(running);

        const ProgramState &state = rig.app().state();
        QCOMPARE(state.codeFileName, code.isEmpty() ? QString() : started.filePath(code));
        QCOMPARE(state.dataFileName, started.filePath(data));
        QCOMPARE(state.eepromImage.left(eeprom.size()), eeprom);
        if (!code.isEmpty())
            QVERIFY(state.flashImage != QByteArray(kFlashImageBytes, char(0xFF)));
    }

    // A file that is not a code or data file is refused with the reason, as Open refuses it.
    void refusesAFileOpenCannotOpen()
    {
        QTemporaryDir started;
        const QString notes = started.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(":00000001FF\r\n");
        file.close();
        test::ShellRig rig;
        rig.files = {notes, started.filePath(QStringLiteral("missing.hex"))};
        QVERIFY(rig.start());
        QVERIFY(rig.app().state().codeFileName.isEmpty());
        QCOMPARE(rig.app().messageDialog().text(), QStringLiteral("指定されたファイルを開くことができませんでした。"));
    }

    // A second copy started with files hands them to the running copy,
    // which opens them as if it had been started with them.
    void secondCopyHandsOverItsFiles()
    {
        test::ShellRig first;
        QVERIFY(first.start());
        QTemporaryDir work;
        const QString code = work.filePath(QStringLiteral("blink.hex"));
        QVERIFY(QFile::copy(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.hex"), code));
        QVERIFY(QFile::copy(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.eep"),
                            work.filePath(QStringLiteral("blink.eep"))));
        // A name with a blank and a line break still arrives whole.
        const QString data = work.filePath(QStringLiteral("second\n copy.eep"));
        QVERIFY(QFile::copy(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s8515.eep"), data));

        ApplicationOptions options;
        SettingsStore settings(work.filePath(QStringLiteral("settings.ini")));
        options.settings = &settings;
        options.lockDirectory = first.dir.path();
        options.files = {data, code};
        Application copy(std::move(options));
        QVERIFY(!copy.start());
        QTRY_COMPARE(first.app().state().codeFileName, code);
        QCOMPARE(first.app().state().dataFileName, data);
    }

    // A copy too old to take jobs gets the show and the files in the lines it
    // reads, and never answers the job: the second start says so, rather
    // than leaving the user to think the job was taken.
    void olderCopyCannotTakeAJob()
    {
        QTemporaryDir runtime;
        QLockFile lock(runtime.filePath(QStringLiteral("zentrik.lock")));
        QVERIFY(lock.tryLock(0));
        QLocalServer older;
        QVERIFY(older.listen(runtime.filePath(QStringLiteral("zentrik.socket"))));

        QTemporaryDir work;
        SettingsStore settings(work.filePath(QStringLiteral("settings.ini")));
        ApplicationOptions options;
        options.settings = &settings;
        options.lockDirectory = runtime.path();
        options.files = {work.filePath(QStringLiteral("a b.hex"))};
        options.jobPath = work.filePath(QStringLiteral("line.zjob"));
        Application copy(std::move(options));
        QVERIFY(!copy.start());
        QVERIFY2(copy.jobRefusal().startsWith(QString::fromUtf8("起動中の Zentrik にジョブを渡せませんでした")),
                 qPrintable(copy.jobRefusal()));

        QVERIFY(older.waitForNewConnection(0));
        QLocalSocket *caller = older.nextPendingConnection();
        QTRY_COMPARE(caller->state(), QLocalSocket::UnconnectedState);
        const QList<QByteArray> requests = caller->readAll().split('\n');
        QVERIFY(requests.contains("show"));
        QVERIFY(requests.contains("open " + work.filePath(QStringLiteral("a b.hex")).toUtf8().toPercentEncoding()));
    }

    // The executable itself, as a user starts it: a second copy ends at once
    // while the first runs; a copy that was killed does not stop the next start.
    void executableKeepsOneCopy()
    {
        const QString program = QStringLiteral(ZENTRIK_PATH);
        QTemporaryDir runtime;
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        const auto launch = [&](QProcess &process) {
            process.setProcessEnvironment(environment);
            process.start(program, {});
            QVERIFY(process.waitForStarted());
        };
        const QString lock = runtime.filePath(QStringLiteral("zentrik.lock"));

        QProcess first;
        launch(first);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);
        QVERIFY(!first.waitForFinished(500));

        QProcess second;
        launch(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFile::exists(lock));

        QProcess third;
        launch(third);
        QVERIFY2(!third.waitForFinished(2000), "a killed copy's lock stopped the next start");
        third.kill();
        third.waitForFinished(10000);
        // The killed copies could not delete their work files.
        for (const char *name : {"avrhex.txt", "avreep.txt"})
            QFile::remove(QStringLiteral(ZENTRIK_BINARY_DIR "/shell/") + QLatin1String(name));
    }

    // --help and --version print and end, with no window and no display
    // needed; a wrong option ends with the usage status and the reason.
    void executableAnswersItsCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // xcb without a display aborts the moment a QApplication is made.
        QTest::newRow("--help") << QStringList{"--help"} << "xcb" << 0 << "使い方 : zentrik [オプション] [ファイル ...]\n"
                                << "";
        QTest::newRow("-h, after a file") << QStringList{"blink.hex", "-h"} << "xcb" << 0 << "使い方 : zentrik"
                                          << "";
        QTest::newRow("--version") << QStringList{"--version"} << "xcb" << 0 << "zentrik (Zentrik) 1.40.25\n"
                                   << "";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << "offscreen" << 2 << ""
            << "zentrik: --bogus は使えないオプションです。\n詳しくは zentrik --help を見てください。\n";
        QTest::newRow("beside Qt's own options")
            << QStringList{"-platform", "offscreen", "--version"} << "xcb" << 0 << "zentrik (Zentrik) 1.40.25\n"
            << "";
    }

    void executableAnswersItsCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir runtime;
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZENTRIK_PATH), arguments);
        QVERIFY(process.waitForFinished(10000));
        const QString stdoutText = QString::fromUtf8(process.readAllStandardOutput());
        const QString stderrText = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == exitCode, qPrintable(stderrText));
        QVERIFY2(out.isEmpty() ? stdoutText.isEmpty() : stdoutText.startsWith(out), qPrintable(stdoutText));
        QCOMPARE(stderrText, err);
        QVERIFY(!QFile::exists(runtime.filePath(QStringLiteral("zentrik.lock"))));
    }

    void endedWhileADialogIsOpen_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the first-run guide") << "guide";
        QTest::newRow("the first-run COM port dialog") << "com";
        QTest::newRow("a file dialog") << "file";
    }

    // Ended from outside (a signal closes the main window) while a dialog is
    // open: the program ends, even before its event loop runs, and the
    // command that waited in the dialog leaves no work file behind.
    void endedWhileADialogIsOpen()
    {
        QFETCH(QString, dialog);
        test::ShellRig rig;
        const auto end = [&rig] { rig.app().mainWindow().close(); };
        if (dialog == QLatin1String("guide"))
            rig.duringGuide = end;
        else if (dialog == QLatin1String("com"))
            rig.duringComDialog = end;
        else
            rig.store(QStringLiteral("Index_First_Flag"), QStringLiteral("1"));
        if (dialog != QLatin1String("com"))
            rig.store(QStringLiteral("Index_Com_Flag"), QStringLiteral("1"));

        const bool started = rig.start();
        QCOMPARE(started, dialog == QLatin1String("file"));
        if (started) {
            const QString code = rig.dir.filePath(QStringLiteral("blink.hex"));
            QFile file(code);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(":02000000AABB99\r\n:00000001FF\r\n");
            file.close();
            rig.filePrompts.answers << code;
            rig.app().mainWindow().action(Command::FileOpen)->trigger();
            QCOMPARE(rig.app().state().codeFileName, code);
            // Cancelled by the ending, the open goes on with the file already open.
            rig.filePrompts.duringFileDialog = end;
            rig.app().mainWindow().action(Command::FileOpen)->trigger();
        }
        QCOMPARE(rig.quits, 1);
        rig.application.reset();
        for (const char *name : {"avrhex.txt", "avreep.txt", "avrvfy.txt"})
            QVERIFY2(!QFile::exists(rig.workDir() + QLatin1String(name)), name);
        QCOMPARE(rig.stored(QStringLiteral("MainLeft")), QStringLiteral("100"));
    }

    void endedFromOutside_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    // A logout or `kill` ends the program as "終了(&X)" does: the layout is
    // stored and the work files are gone.
    void endedFromOutside()
    {
        QFETCH(int, signal);
        const QString program = QStringLiteral(ZENTRIK_PATH);
        QTemporaryDir runtime;
        QTemporaryDir config;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(test::writeReturningUserSettings(config.path()));
        const QString store = config.filePath(QStringLiteral("Zentrik/Zentrik.conf"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // On this test's own screen, which holds the default places.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        QProcess zentrik;
        zentrik.setProcessEnvironment(environment);
        zentrik.start(program);
        QVERIFY(zentrik.waitForStarted());
        const QString dump = QStringLiteral(ZENTRIK_BINARY_DIR "/shell/avrhex.txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump), 10000);

        // Never 0: that would signal this whole process group.
        const qint64 pid = zentrik.processId();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), signal), 0);
        QVERIFY(zentrik.waitForFinished(10000));
        QCOMPARE(zentrik.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zentrik.exitCode(), 0);
        for (const char *name : {"avrhex.txt", "avreep.txt", "avrvfy.txt"})
            QVERIFY2(!QFile::exists(QStringLiteral(ZENTRIK_BINARY_DIR "/shell/") + QLatin1String(name)), name);
        QSettings stored(store, QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("100"));
        QCOMPARE(stored.value(QStringLiteral("Settings/PgmTop")).toString(), QStringLiteral("50"));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
