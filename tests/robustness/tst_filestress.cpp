// SPDX-License-Identifier: MIT
#include "core/programdir.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "core/settingsstore.h"
#include "image/hexreader.h"
#include "image/hexwriter.h"
#include "ops/filecommands.h"
#include "tests/robustness/scratchmount.h"
#include "tests/support/filecontents.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/selecteddevice.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace zentrik;
using zentrik::test::contentsOf;
using Status = SaveResult::Status;

namespace {

bool writeContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 512-word device (AT90S1200) with a word at each end, so the saved file is not blank.
constexpr MemorySizes kSizes{512, 64};

ProgramState stateToSave()
{
    ProgramState state;
    state.flashImage[0] = char(0x94);
    state.flashImage[1023] = char(0x5A);
    state.eepromImage[63] = char(0x12);
    return state;
}

// The file commands over one settings store, answering their dialogs from a script.
struct Files
{
    explicit Files(const QString &settingsFile)
        : settings(settingsFile)
        , device(settings, views, QStringLiteral("AT90S1200"))
        , commands(state, device.selection, settings, reporter, views, prompts)
    {
        state = stateToSave();
    }

    ProgramState state;
    SettingsStore settings;
    test::RecordingReporter reporter;
    test::RecordingViews views;
    test::ScriptedPrompts prompts;
    test::SelectedDevice device;
    FileCommands commands;
};

}

// Saving and opening where the disk or the directory will not cooperate,
// and the settings store and the work files where they cannot be written.
class FileStressTest : public QObject
{
    Q_OBJECT

private slots:
    // Even root cannot write to a read-only file system.
    void readOnlyPlace_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("read-only file") << true;
        QTest::newRow("read-only directory") << false;
    }

    void readOnlyPlace()
    {
        QFETCH(bool, existing);
        test::ScratchMount place;
        if (!place.mounted())
            QSKIP("no file system of the test's own can be mounted here");
        const QString path = place.filePath(QStringLiteral("code.hex"));
        const QByteArray old = "old contents\r\n";
        if (existing)
            QVERIFY(writeContents(path, old));
        QVERIFY(place.makeReadOnly());

        const SaveResult result = writeFlashHex(stateToSave(), kSizes, path);
        QCOMPARE(int(result.status), int(Status::AccessRefused));
        QCOMPARE(hexSaveMessage(result.status), QStringLiteral("リードオンリーファイルにアクセスしました。"));
        QCOMPARE(QFile::exists(path), existing);
        if (existing)
            QCOMPARE(contentsOf(path), old);
    }

    // A full disk fails the save and keeps the old file whole. The buffered
    // write used to miss the error and commit an empty file over the old one.
    void fullDisk_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over an old file") << true;
    }

    void fullDisk()
    {
        QFETCH(bool, existing);
        test::ScratchMount disk(64);
        if (!disk.mounted())
            QSKIP("no file system of the test's own can be mounted here");
        const QString path = disk.filePath(QStringLiteral("code.hex"));
        const QByteArray old = "old contents\r\n";
        if (existing)
            QVERIFY(writeContents(path, old));
        disk.fill();

        const SaveResult result = writeFlashHex(stateToSave(), kSizes, path);
        QCOMPARE(int(result.status), int(Status::Failed));
        QCOMPARE(hexSaveMessage(result.status), QStringLiteral("ファイル保存できませんでした。"));
        if (existing)
            QCOMPARE(contentsOf(path), old);
        QCOMPARE(QFile::exists(path), existing);
        // No temporary file stays behind.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 2 : 1);
    }

    // Save onto a full disk: one box per file that failed, naming the file
    // and the system's reason; the files on disk stay as they were.
    void saveOntoAFullDisk()
    {
        test::ScratchMount disk(64);
        if (!disk.mounted())
            QSKIP("no file system of the test's own can be mounted here");
        const QString code = disk.filePath(QStringLiteral("blink.hex"));
        const QString data = disk.filePath(QStringLiteral("blink.eep"));
        QVERIFY(writeFlashHex(stateToSave(), kSizes, code).ok());
        QVERIFY(writeEepromHex(stateToSave(), kSizes, data).ok());
        const QByteArray codeBefore = contentsOf(code);
        const QByteArray dataBefore = contentsOf(data);
        QTemporaryDir settings;
        Files files(settings.filePath(QStringLiteral("settings.ini")));
        files.prompts.answers << code;
        files.commands.openCodeAndData();
        QCOMPARE(files.state.dataFileName, data);
        files.state.flashImage[2] = char(0x77);
        disk.fill();

        files.commands.save();
        const QString full = qt_error_string(ENOSPC);
        QCOMPARE(files.prompts.warnings,
                 (QList<test::ScriptedPrompts::Box>{
                     {QStringLiteral("ファイル保存"),
                      QStringLiteral("ファイル保存できませんでした。\nファイル : %1\n理由 : %2").arg(code, full)},
                     {QStringLiteral("ファイル保存"),
                      QStringLiteral("ファイル保存できませんでした。\nファイル : %1\n理由 : %2").arg(data, full)}}));
        QCOMPARE(contentsOf(code), codeBefore);
        QCOMPARE(contentsOf(data), dataBefore);
    }

    // The directory of the open files vanishes: Save says it could not
    // save, and a reload finds no code file.
    void vanishedDirectory()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(folder));
        const QString code = folder + QStringLiteral("/blink.hex");
        QVERIFY(writeFlashHex(stateToSave(), kSizes, code).ok());
        Files files(dir.filePath(QStringLiteral("settings.ini")));
        files.prompts.answers << code;
        files.commands.openCodeAndData();
        QCOMPARE(files.state.codeFileName, code);
        const QByteArray eeprom = files.state.eepromImage;

        QVERIFY(QDir(folder).removeRecursively());
        files.commands.save();
        QCOMPARE(files.reporter.panel(StatusPanel::Messages), QStringLiteral("ファイル保存できませんでした。 : %1 , %2")
                                                                  .arg(code, folder + QStringLiteral("/blink.eep")));
        // One box per file, naming it and the reason.
        QCOMPARE(files.prompts.warnings.size(), 2);
        const QString missing = qt_error_string(ENOENT);
        QCOMPARE(files.prompts.warnings.at(0).second,
                 QStringLiteral("ファイル保存できませんでした。\nファイル : %1\n理由 : %2").arg(code, missing));
        QCOMPARE(files.prompts.warnings.at(1).second,
                 QStringLiteral("ファイル保存できませんでした。\nファイル : %1\n理由 : %2")
                     .arg(folder + QStringLiteral("/blink.eep"), missing));
        QVERIFY(!QFileInfo::exists(folder));

        files.commands.reload();
        QCOMPARE(files.commands.flashCaption(), QStringLiteral("Program : Not found HEX file"));
        QCOMPARE(files.state.flashImage, ProgramState().flashImage);
        QCOMPARE(files.state.eepromImage, eeprom);
    }

    // Blanks and Japanese in the path: saved, opened again and remembered
    // by the settings store, which another store reads back the same.
    void blanksAndJapaneseInThePath()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("書き込み テスト/ｶﾀｶﾅ と 漢字"));
        QVERIFY(QDir().mkpath(folder));
        const QString code = folder + QStringLiteral("/ブリンク 1.hex");
        const QString settingsFile = dir.filePath(QStringLiteral("設定 ファイル.ini"));
        {
            Files files(settingsFile);
            files.prompts.answers << code;
            files.commands.saveCodeAndDataAs();
            QVERIFY(files.prompts.warnings.isEmpty());
            QVERIFY(QFile::exists(folder + QStringLiteral("/ブリンク 1.eep")));

            Files other(settingsFile);
            other.state = ProgramState();
            other.prompts.answers << code;
            other.commands.openCodeAndData();
            QCOMPARE(other.reporter.panel(StatusPanel::Messages), QStringLiteral("ファイルをオープンしました。"));
            QCOMPARE(other.state.flashImage, files.state.flashImage);
            QCOMPARE(other.state.eepromImage, files.state.eepromImage);
            QVERIFY(files.settings.sync() && other.settings.sync());
        }
        const SettingsStore again(settingsFile);
        QCOMPARE(again.read(SettingsKeys::kSaveDir), folder);
        QCOMPARE(again.read(SettingsKeys::kOpenDir), folder);
    }

    // A store that cannot be written keeps working in memory, and only its
    // sync says so: the exit steps go on regardless.
    void unwritableSettingsStore_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("the store's path is a directory") << QStringLiteral("directory");
        QTest::newRow("the store is on a read-only file system") << QStringLiteral("read-only");
    }

    void unwritableSettingsStore()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        test::ScratchMount place;
        QString path = dir.filePath(QStringLiteral("settings.ini"));
        if (where == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            if (!place.mounted() || !place.makeReadOnly())
                QSKIP("no file system of the test's own can be mounted here");
            path = place.filePath(QStringLiteral("settings.ini"));
        }
        SettingsStore settings(path);
        settings.saveTwips(SettingsKeys::kMainLeft, 1234);
        settings.save(SettingsKeys::kDevice, QStringLiteral("7"));
        QVERIFY(!settings.sync());
        QCOMPARE(settings.readTwips(SettingsKeys::kMainLeft, 100), 1234.0);
        QCOMPARE(settings.readInt(SettingsKeys::kDevice, 0), 7);
    }

    // A program directory nobody may write to, root included: the work
    // files go to the per-user place.
    void readOnlyProgramDirectory()
    {
        QStandardPaths::setTestModeEnabled(true);
        test::ScratchMount place;
        if (!place.mounted() || !place.makeReadOnly())
            QSKIP("no file system of the test's own can be mounted here");
        const QString programDir = withTrailingSeparator(place.path());
        const QString workDir = chooseWorkDir(programDir);
        QVERIFY(workDir != programDir);
        QCOMPARE(workDir, withTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        QVERIFY(writeContents(workDir + QStringLiteral("avrhex.txt"), "dump\r\n"));
        QFile::remove(workDir + QStringLiteral("avrhex.txt"));
    }
};

QTEST_GUILESS_MAIN(FileStressTest)
#include "tst_filestress.moc"
