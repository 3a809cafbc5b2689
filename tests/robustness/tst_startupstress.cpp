// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "tests/robustness/scratchmount.h"
#include "tests/support/returninguser.h"
#include "tests/support/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

namespace {

// A file of that name anywhere below the directory; empty when there is none.
QString findBelow(const QString &directory, const QString &name)
{
    QDirIterator it(directory, {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

}

// The program started and ended where its settings or its own directory
// cannot be written.
class StartupStressTest : public QObject
{
    Q_OBJECT

private slots:
    // Exit stores the places into a store that refuses them, and still
    // deletes the work files and ends.
    void exitWithAnUnwritableStore_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("the store's path is a directory") << QStringLiteral("directory");
        QTest::newRow("the store is on a read-only file system") << QStringLiteral("read-only");
    }

    void exitWithAnUnwritableStore()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        test::ScratchMount place;
        QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
        if (where == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(settingsPath));
        } else {
            if (!place.mounted() || !place.makeReadOnly())
                QSKIP("no file system of the test's own can be mounted here");
            settingsPath = place.filePath(QStringLiteral("settings.ini"));
        }
        SettingsStore settings(settingsPath);
        test::ScriptedPrompts prompts;
        int quits = 0;
        ApplicationOptions options;
        options.settings = &settings;
        options.lockDirectory = dir.path();
        options.workDirectory = dir.path();
        options.filePrompts = &prompts;
        options.hooks.showGuide = [](QWidget *) {};
        options.hooks.showComDialog = [](QWidget *) {};
        options.quit = [&quits] { ++quits; };
        {
            Application application(std::move(options));
            QVERIFY(application.start());
            const QString dump = dir.filePath(QStringLiteral("avrhex.txt"));
            QVERIFY(QFile::exists(dump));
            application.mainWindow().close();
            QCOMPARE(quits, 1);
            QVERIFY(!QFile::exists(dump));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("avreep.txt"))));
        }
        QVERIFY(!settings.sync());
    }

    // The executable kept where nobody may write, root included: it runs,
    // and its work files go to the per-user place.
    void executableInAReadOnlyDirectory()
    {
        const QString program = QStringLiteral(ZENTRIK_PATH);
        // Room for the copy whatever the build makes of it: a sanitized one is
        // several times the size of a release one.
        const int programKilobytes = int(QFileInfo(program).size() / 1024);
        test::ScratchMount place(programKilobytes + 1024);
        if (!place.mounted())
            QSKIP("no file system of the test's own can be mounted here");
        const QString copy = place.filePath(QStringLiteral("zentrik"));
        QVERIFY(QFile::copy(program, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(program)));
        QVERIFY(place.makeReadOnly());

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char *variable : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString path = home.filePath(QString::fromLatin1(variable));
            QVERIFY(QDir().mkpath(path));
            // Qt refuses a runtime directory others may read and falls back to a
            // shared one, where another running copy's lock would stop this one.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            environment.insert(QString::fromLatin1(variable), path);
        }
        // Not a first run: no guide or port dialog waits modally before the dumps are written.
        QVERIFY(test::writeReturningUserSettings(home.filePath(QStringLiteral("XDG_CONFIG_HOME"))));

        QProcess zentrik;
        zentrik.setProcessEnvironment(environment);
        zentrik.start(copy);
        QVERIFY(zentrik.waitForStarted());
        const QString dataHome = home.filePath(QStringLiteral("XDG_DATA_HOME"));
        QTRY_VERIFY_WITH_TIMEOUT(!findBelow(dataHome, QStringLiteral("avreep.txt")).isEmpty(), 20000);
        QVERIFY(!findBelow(dataHome, QStringLiteral("avrhex.txt")).isEmpty());
        QCOMPARE(zentrik.state(), QProcess::Running);
        zentrik.kill();
        zentrik.waitForFinished();
    }
};

QTEST_MAIN(StartupStressTest)
#include "tst_startupstress.moc"
