// SPDX-License-Identifier: MIT
#include "core/programdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

// Checks how the program finds its directories: it enters the one it lies in, and works there if
// it can write to it, otherwise in a per-user directory. Paths are compared with a trailing
// separator, the form the functions return. initTestCase runs before the tests and points the
// per-user location at a test directory.
class ProgramDirTest : public QObject
{
    Q_OBJECT

private:
    QString fallback() const
    {
        return withTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    }

private slots:
    void initTestCase()
    {
        // Must come before the next line. Test mode redirects QStandardPaths away from the user's
        // real data, and without it the recursive removal would delete that data.
        QStandardPaths::setTestModeEnabled(true);
        QDir(fallback()).removeRecursively();
    }

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("expected");
        QTest::newRow("appended") << QStringLiteral("/opt/zentrik") << QStringLiteral("/opt/zentrik/");
        QTest::newRow("kept") << QStringLiteral("/opt/zentrik/") << QStringLiteral("/opt/zentrik/");
        QTest::newRow("root keeps one") << QStringLiteral("/") << QStringLiteral("/");
    }

    void trailingSeparator()
    {
        QFETCH(QString, directory);
        QFETCH(QString, expected);
        QCOMPARE(withTrailingSeparator(directory), expected);
    }

    void entersTheProgramsDirectory()
    {
        const QString dir = enterProgramDir();
        QCOMPARE(dir, withTrailingSeparator(QCoreApplication::applicationDirPath()));
        // QDir::currentPath gives no trailing separator except for the root, hence the call before
        // comparing.
        QCOMPARE(withTrailingSeparator(QDir::currentPath()), dir);
    }

    void writableProgramDirIsUsed()
    {
        QTemporaryDir dir;
        const QString programDir = withTrailingSeparator(dir.path());
        QCOMPARE(chooseWorkDir(programDir), programDir);
        // The writability probe leaves nothing behind.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    void fallsBackToThePerUserDirectory_data()
    {
        QTest::addColumn<QString>("programDir");
        // A marker, not a path: the test replaces it with a temporary directory that it makes
        // read-only.
        QTest::newRow("read-only") << QStringLiteral("read-only");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/zentrik-test/");
        QTest::newRow("unknown") << QString();
    }

    void fallsBackToThePerUserDirectory()
    {
        QFETCH(QString, programDir);
        QTemporaryDir dir;
        if (programDir == QLatin1String("read-only")) {
            programDir = withTrailingSeparator(dir.path());
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // Permissions do not bind some users, such as root, and the fallback could not be
            // provoked for them.
            if (QFileInfo(dir.path()).isWritable())
                QSKIP("this user may write read-only directories");
        }
        const QString workDir = chooseWorkDir(programDir);
        // Restored before the checks, because a failing QCOMPARE leaves the function at once.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(workDir, fallback());
        // The directory was removed in initTestCase, so chooseWorkDir must also create it and not
        // just name it.
        QVERIFY(QFileInfo(workDir).isDir());
    }
};

QTEST_GUILESS_MAIN(ProgramDirTest)
#include "tst_programdir.moc"
