// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "image/hexwriter.h"
#include "image/imagefilenames.h"
#include "ops/filecommands.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/selecteddevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

using namespace zentrik;

namespace {

// The texts are compared exactly, down to the kind of full stop: kOpened ends in 。 and kSaved in
// ．, so they must be changed together with the strings the commands report.
const QString kCannotOpen = QStringLiteral("指定されたファイルを開くことができませんでした。");
const QString kOpened = QStringLiteral("ファイルをオープンしました。");
const QString kSaved = QStringLiteral("ファイルを保存しました．");
const QString kNotSaved = QStringLiteral("ファイル保存できませんでした。");
const QString kSaveTitle = QStringLiteral("ファイル保存");
const QString kNoHexCaption = QStringLiteral("Program : Not found HEX file");
const QString kNoEepCaption = QStringLiteral("EEPROM memory : Not found EEP file");
// Ends in a slash, so fixture names are appended to it directly.
const QString kFixtures = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/");
// A record with a bad checksum after good ones: the reader must refuse the whole file.
const QByteArray kDamaged = ":0400000001020304F2\r\n:04000400AABBCCDD00\r\n:00000001FF\r\n";

// How an image looks after a command; Marked: as it was before it.
enum class Content { Marked, Cleared, Loaded };

// A file that is missing or cannot be opened gives the same empty result as an empty one. Tests
// use this to show that nothing was written, or that a directory stands where the file was.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Members are built in the order declared and that order matters: settings needs dir for its path,
// device needs settings and views, and commands keeps working with all the others. Destruction
// runs backwards, so the temporary directory goes last, after everything that may still use a path
// in it.
struct Fixture
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    ProgramState state;
    test::RecordingReporter reporter;
    test::RecordingViews views;
    test::ScriptedPrompts prompts;
    // AT90S2313, the device the blink fixtures were built for.
    test::SelectedDevice device{settings, views, QStringLiteral("AT90S2313")};
    FileCommands commands{state, device.selection, settings, reporter, views, prompts};

    Fixture()
    {
        // The device is given the views while it is being constructed. Resetting them here makes
        // the refresh counters start from zero, so that the tests count just what the command
        // caused.
        views = test::RecordingViews();
        mark();
    }

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    // The file dialog's answer: the named file in the directory, or a cancel for no name.
    void choose(const QString &name) { prompts.answers << (name.isEmpty() ? QString() : path(name)); }
    // "{dir}" in an expectation stands for the temporary directory.
    QString expand(QString text) const { return text.replace(QStringLiteral("{dir}"), dir.path()); }

    // Puts a file in place: a name with a trailing "!" is a damaged file,
    // with "~" an empty one, with "/" a directory, "new.*" holds "old",
    // other "*.eep" names (any case) the data fixture, "*.elf" the ELF file
    // both were made from, and the rest the code fixture.
    void create(QString name) const
    {
        // The order of the branches decides the contents. The marks at the end of a name are
        // looked at first, so "mixed.eep!" becomes a damaged mixed.eep and not the data fixture;
        // "new." comes before ".eep", so new.eep holds "old".
        QByteArray contents;
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(dir.path()).mkdir(name));
            return;
        }
        if (name.endsWith(QLatin1Char('~'))) {
            name.chop(1);
        } else if (name.endsWith(QLatin1Char('!'))) {
            name.chop(1);
            contents = kDamaged;
        } else if (name.startsWith(QLatin1String("new."))) {
            contents = "old";
        } else if (name.endsWith(QLatin1String(".eep"), Qt::CaseInsensitive)) {
            contents = readAll(kFixtures + QStringLiteral("blink-at90s2313.eep"));
        } else if (name.endsWith(QLatin1String(".elf"), Qt::CaseInsensitive)) {
            contents = readAll(kFixtures + QStringLiteral("blink-at90s2313.elf"));
        } else {
            contents = readAll(kFixtures + QStringLiteral("blink-at90s2313.hex"));
        }
        // The mark has been chopped off by now, so the file gets its plain name.
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Bytes no file holds, so an image left alone can be told from one cleared or loaded.
    void mark()
    {
        // Two marks in each image: one at the start, one further in. Flash offset 5000 lies past
        // the 2,048 bytes of the AT90S2313, so a clear or load that covered just the device's own
        // size would leave 0xA5 behind and be noticed.
        state.flashImage[0] = char(0x5A);
        state.flashImage[5000] = char(0xA5);
        state.eepromImage[0] = char(0x5A);
        state.eepromImage[100] = char(0xA5);
    }

    // Builds the full-size image a command should leave, starting from all bytes erased. A
    // comparison with it therefore also covers the area after the program, which a load has to
    // leave erased.
    static QByteArray expectedFlash(Content content)
    {
        QByteArray image(kFlashImageBytes, char(kErasedByte));
        if (content == Content::Marked) {
            image[0] = char(0x5A);
            image[5000] = char(0xA5);
        } else if (content == Content::Loaded) {
            const QByteArray bytes = readAll(kFixtures + QStringLiteral("blink-at90s2313.bin"));
            // The image keeps the two bytes of a word the other way round from the binary file. a
            // ^ 1 swaps within each pair: byte 0 goes to 1, 1 to 0, 2 to 3, 3 to 2.
            for (int a = 0; a < bytes.size(); ++a)
                image[a ^ 1] = bytes.at(a);
        }
        return image;
    }

    static QByteArray expectedEeprom(Content content)
    {
        QByteArray image(kEepromImageBytes, char(kErasedByte));
        if (content == Content::Marked) {
            image[0] = char(0x5A);
            image[100] = char(0xA5);
        } else if (content == Content::Loaded) {
            // EEPROM bytes are not swapped. The 22 is the length of the binary fixture: replacing
            // 22 bytes by 22 keeps the image at its full size, and a fixture of another length
            // would change the size and fail the comparison.
            image.replace(0, 22, readAll(kFixtures + QStringLiteral("blink-at90s2313.eep.bin")));
        }
        return image;
    }

    bool panel1Starts(const QString &text) const
    {
        // An empty text needs its own case, since startsWith of an empty string is true for
        // whatever the panel shows. Here it means that the panel must be empty.
        return text.isEmpty() ? reporter.panel(StatusPanel::Messages).isEmpty()
                              : reporter.panel(StatusPanel::Messages).startsWith(text);
    }

    // Reduces the reporter's messages to their texts in order, so one comparison checks wording,
    // number and sequence.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &message : reporter.messages())
            texts << message.text;
        return texts;
    }
};

}

// Qt Test runs a slot once for each row its _data partner adds, or once if it has none. Each test
// builds its own Fixture, so directory, settings, images and recorded prompts are not carried from
// row to row.
class FileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void dataFileName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("hex") << "w/blink.hex"
                             << "w/blink.eep";
        QTest::newRow("rom") << "w/blink.rom"
                             << "w/blink.eep";
        // The new extension is lower case whatever the case of the old one. Looking for BLINK.EEP
        // on the disk is left to findDataFile.
        QTest::newRow("upper case") << "w/BLINK.ROM"
                                    << "w/BLINK.eep";
        QTest::newRow("any three letters") << "w/new.bin"
                                           << "w/new.eep";
        QTest::newRow("no extension") << "w/ab"
                                      << "w/ab.eep";
        QTest::newRow("short extension") << "w/x.h"
                                         << "w/x.eep";
        // Only a dot in the last part of the path starts an extension; cutting at the one in "w.d"
        // would give "w.eep" and lose the file's name.
        QTest::newRow("dot in the directory") << "w.d/file"
                                              << "w.d/file.eep";
        QTest::newRow("long extension") << "w/x.hexx"
                                        << "w/x.eep";
    }

    void dataFileName()
    {
        QFETCH(QString, code);
        QFETCH(QString, data);
        // The names are worked out as text alone: no directory "w" exists here.
        QCOMPARE(dataFileNameFor(code), data);
    }

    void openCodeAndData_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");  // empty: the dialog is cancelled
        QTest::addColumn<QString>("codeName");
        QTest::addColumn<QString>("flashCaption");
        QTest::addColumn<QString>("eepromCaption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");  // what status panel 1 starts with
        QTest::addColumn<Content>("flash");
        QTest::addColumn<Content>("eeprom");
        // True in the rows where the pair was loaded, including those that found no data file. A
        // refused, failed or cancelled open leaves the remembered directory alone.
        QTest::addColumn<bool>("openDirSaved");

        QTest::newRow("pair") << QStringList{"blink.hex", "blink.eep"} << "blink.hex"
                              << "{dir}/blink.hex"
                              << "Program : {dir}/blink.hex"
                              << "EEPROM : {dir}/blink.eep"
                              << "" << kOpened << Content::Loaded << Content::Loaded << true;
        // A missing data file is no failure: the open succeeds, but the EEPROM image is cleared so
        // that no bytes from an earlier file stay beside the new program.
        QTest::newRow("missing eep") << QStringList{"blink.hex"} << "blink.hex"
                                     << "{dir}/blink.hex"
                                     << "Program : {dir}/blink.hex" << kNoEepCaption << "" << kOpened << Content::Loaded
                                     << Content::Cleared << true;
        // The data file differs from BLINK.eep in case only: it is the one meant.
        QTest::newRow("upper-case ROM") << QStringList{"BLINK.ROM", "blink.eep"} << "BLINK.ROM"
                                        << "{dir}/BLINK.ROM"
                                        << "Program : {dir}/BLINK.ROM"
                                        << "EEPROM : {dir}/blink.eep"
                                        << "" << kOpened << Content::Loaded << Content::Loaded << true;
        QTest::newRow("upper-case pair") << QStringList{"BLINK.HEX", "BLINK.EEP"} << "BLINK.HEX"
                                         << "{dir}/BLINK.HEX"
                                         << "Program : {dir}/BLINK.HEX"
                                         << "EEPROM : {dir}/BLINK.EEP"
                                         << "" << kOpened << Content::Loaded << Content::Loaded << true;
        // Neither name is exactly BLINK.eep and both differ from it in case only, so there is no
        // telling which one is meant. The result is the same as with no data file. This row needs
        // a file system that tells letter case apart.
        QTest::newRow("two data files in other cases")
            << QStringList{"BLINK.HEX", "Blink.Eep", "blink.EEP"} << "BLINK.HEX"
            << "{dir}/BLINK.HEX"
            << "Program : {dir}/BLINK.HEX" << kNoEepCaption << "" << kOpened << Content::Loaded << Content::Cleared
            << true;
        // The extension is turned down before the images are touched, so the marks stay, although
        // the contents are those of a good HEX file.
        QTest::newRow("bad extension") << QStringList{"blink.txt"} << "blink.txt"
                                       << ""
                                       << ""
                                       << "" << kCannotOpen << "" << Content::Marked << Content::Marked << false;
        // The flash image is cleared, yet the EEPROM keeps its marks: blink.eep is there, but it
        // is not read once the code file is found missing.
        QTest::newRow("missing code") << QStringList{"blink.eep"} << "blink.hex"
                                      << "" << kNoHexCaption << "" << kCannotOpen << "" << Content::Cleared
                                      << Content::Marked << false;
        QTest::newRow("cancelled, nothing open")
            << QStringList{} << ""
            << ""
            << ""
            << "" << kCannotOpen << "" << Content::Marked << Content::Marked << false;
        // Unlike a missing code file, a damaged one changes nothing. The images, names and
        // captions stay, and the good bad.eep beside it is not loaded.
        QTest::newRow("damaged code") << QStringList{"bad.hex!", "bad.eep"} << "bad.hex"
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "HEX ファイルのオープンエラー" << Content::Marked << Content::Marked << false;
        // The code file is good here, but the flash keeps its marks too. The pair is taken as a
        // whole or not at all, so a new program never ends up beside old EEPROM data.
        QTest::newRow("damaged data") << QStringList{"mixed.hex", "mixed.eep!"} << "mixed.hex"
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "EEP  ファイルのオープンエラー : {dir}/mixed.eep : 2 行目" << Content::Marked
                                      << Content::Marked << false;
        // Not "not found": it is there, and a blank EEPROM would be programmed in its place.
        QTest::newRow("data file is a directory")
            << QStringList{"blink.hex", "blink.eep/"} << "blink.hex"
            << ""
            << ""
            << ""
            << ""
            << "EEP  ファイルのオープンエラー : {dir}/blink.eep : 通常のファイルではありません" << Content::Marked
            << Content::Marked << false;
        // A file without a single record counts as an error, not as a blank image. Otherwise a
        // file cut to nothing would silently replace the flash with erased bytes.
        QTest::newRow("empty code file") << QStringList{"empty.hex~"} << "empty.hex"
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "HEX ファイルのオープンエラー : {dir}/empty.hex : レコードがひとつもありません"
                                         << Content::Marked << Content::Marked << false;
        // The ELF file holds both images; a (damaged) data file beside it is not looked at.
        QTest::newRow("elf") << QStringList{"blink.elf", "blink.eep!"} << "blink.elf"
                             << "{dir}/blink.elf"
                             << "Program : {dir}/blink.elf"
                             << "EEPROM : {dir}/blink.elf"
                             << "" << kOpened << Content::Loaded << Content::Loaded << true;
        QTest::newRow("upper-case ELF") << QStringList{"BLINK.ELF"} << "BLINK.ELF"
                                        << "{dir}/BLINK.ELF"
                                        << "Program : {dir}/BLINK.ELF"
                                        << "EEPROM : {dir}/BLINK.ELF"
                                        << "" << kOpened << Content::Loaded << Content::Loaded << true;
        // The extension picks the reader: the contents are HEX text, but under an .elf name they
        // are refused as not being ELF. The good bad.eep is not used in its place.
        QTest::newRow("damaged elf") << QStringList{"bad.elf!", "bad.eep"} << "bad.elf"
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "ELF ファイルのオープンエラー : {dir}/bad.elf : ELF ファイルではありません"
                                     << Content::Marked << Content::Marked << false;
        QTest::newRow("elf is a directory")
            << QStringList{"dir.elf/"} << "dir.elf"
            << ""
            << ""
            << ""
            << ""
            << "ELF ファイルのオープンエラー : {dir}/dir.elf : 通常のファイルではありません" << Content::Marked
            << Content::Marked << false;
    }

    void openCodeAndData()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QFETCH(QString, codeName);
        QFETCH(QString, flashCaption);
        QFETCH(QString, eepromCaption);
        QFETCH(QString, message);
        QFETCH(QString, status);
        QFETCH(Content, flash);
        QFETCH(Content, eeprom);
        QFETCH(bool, openDirSaved);

        Fixture f;
        for (const QString &name : files)
            f.create(name);
        // The answer has to be queued before the command runs, because the command asks for the
        // name during the call.
        f.choose(chosen);
        f.commands.openCodeAndData();

        QCOMPARE(f.state.codeFileName, f.expand(codeName));
        QCOMPARE(f.commands.flashCaption(), f.expand(flashCaption));
        QCOMPARE(f.commands.eepromCaption(), f.expand(eepromCaption));
        // With no message expected the list must be empty, so an extra message fails the row as
        // well.
        QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY2(f.panel1Starts(f.expand(status)), qPrintable(f.reporter.panel(StatusPanel::Messages)));
        QVERIFY(Fixture::expectedFlash(flash) == f.state.flashImage);
        QVERIFY(Fixture::expectedEeprom(eeprom) == f.state.eepromImage);
        // An image that changed, by loading or clearing, is redrawn exactly once, and one left
        // alone not at all.
        QCOMPARE(f.views.flashRefreshes, flash == Content::Marked ? 0 : 1);
        QCOMPARE(f.views.eepromRefreshes, eeprom == Content::Marked ? 0 : 1);
        // An unset key reads back as an empty string, which is what the rows with false expect.
        QCOMPARE(f.settings.read(SettingsKeys::kOpenDir), openDirSaved ? f.dir.path() : QString());
    }

    void openCode_data()
    {
        QTest::addColumn<QString>("file");    // put in place before the command
        QTest::addColumn<QString>("chosen");  // empty: cancelled
        QTest::addColumn<QString>("flashCaption");
        QTest::addColumn<QString>("informed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Content>("flash");

        QTest::newRow("hex") << "blink.hex"
                             << "blink.hex"
                             << "Program : {dir}/blink.hex"
                             << ""
                             << "" << Content::Loaded;
        QTest::newRow("upper-case ROM") << "BLINK.ROM"
                                        << "BLINK.ROM"
                                        << "Program : {dir}/BLINK.ROM"
                                        << ""
                                        << "" << Content::Loaded;
        // This command gives its refusal through the prompts' own notice, where openCodeAndData
        // puts the same text among the reporter's messages.
        QTest::newRow("bad extension") << "blink.txt"
                                       << "blink.txt"
                                       << "" << kCannotOpen << "" << Content::Marked;
        // openCodeAndData clears the flash image and reports the missing file; Open code leaves
        // the image as it was and says nothing.
        QTest::newRow("no such file") << ""
                                      << "gone.hex"
                                      << ""
                                      << ""
                                      << "" << Content::Marked;
        QTest::newRow("cancelled, nothing open") << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "" << Content::Marked;
        QTest::newRow("damaged") << "bad.hex!"
                                 << "bad.hex"
                                 << ""
                                 << ""
                                 << "HEX ファイルのオープンエラー : {dir}/bad.hex : 2 行目" << Content::Marked;
        // From an ELF file this command takes the program alone: the EEPROM image must still hold
        // its marks afterwards, although the file has data for it.
        QTest::newRow("elf") << "blink.elf"
                             << "blink.elf"
                             << "Program : {dir}/blink.elf"
                             << ""
                             << "" << Content::Loaded;
        QTest::newRow("damaged elf") << "bad.elf!"
                                     << "bad.elf"
                                     << ""
                                     << ""
                                     << "ELF ファイルのオープンエラー : {dir}/bad.elf" << Content::Marked;
    }

    void openCode()
    {
        QFETCH(QString, file);
        QFETCH(QString, chosen);
        QFETCH(QString, flashCaption);
        QFETCH(QString, informed);
        QFETCH(QString, status);
        QFETCH(Content, flash);

        Fixture f;
        // An empty name means no file. Passing it on would make create try to open the directory
        // itself for writing, and fail.
        if (!file.isEmpty())
            f.create(file);
        f.choose(chosen);
        f.commands.openCode();

        QCOMPARE(f.commands.flashCaption(), f.expand(flashCaption));
        QCOMPARE(f.prompts.informed, informed.isEmpty() ? QStringList() : QStringList{informed});
        QVERIFY2(f.panel1Starts(f.expand(status)), qPrintable(f.reporter.panel(StatusPanel::Messages)));
        QVERIFY(Fixture::expectedFlash(flash) == f.state.flashImage);
        QVERIFY(Fixture::expectedEeprom(Content::Marked) == f.state.eepromImage);
        // Nothing may go to the reporter's messages in any row. What there is to say appears in
        // the prompts' notice or in the status panel.
        QVERIFY(f.messages().isEmpty());
        // A name that is not there is not taken either: Save would write to it.
        QCOMPARE(f.state.codeFileName, flash == Content::Loaded ? f.path(chosen) : QString());
    }

    void openData_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("dataName");
        QTest::addColumn<QString>("eepromCaption");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Content>("eeprom");

        // The user may pick the code file's name in the data dialog. Its extension is exchanged
        // for .eep, so blink.hex does not even have to exist.
        QTest::newRow("code name reads its eep") << "blink.eep"
                                                 << "blink.hex"
                                                 << "{dir}/blink.eep"
                                                 << "EEPROM : {dir}/blink.eep"
                                                 << "" << Content::Loaded;
        // The name is taken although no such file is there, and the image is cleared. Open code
        // differs: with a missing file it keeps both the old name and the old image.
        QTest::newRow("eep missing") << ""
                                     << "blink.hex"
                                     << "{dir}/blink.eep" << kNoEepCaption << "" << Content::Cleared;
        // Cancelling with nothing open still clears the EEPROM image and sets the "not found"
        // caption, so the command does not simply return when the answer is empty.
        QTest::newRow("cancelled, nothing open") << ""
                                                 << ""
                                                 << "" << kNoEepCaption << "" << Content::Cleared;
        // A file that is there but cannot be read keeps the old image, name and caption; the
        // clearing is for one that is absent.
        QTest::newRow("damaged") << "bad.eep!"
                                 << "bad.eep"
                                 << ""
                                 << ""
                                 << "EEP  ファイルのオープンエラー : {dir}/bad.eep : 2 行目" << Content::Marked;
        // BLINK.HEX leads to BLINK.eep by name, and the search on the disk then settles on
        // BLINK.EEP, the one file that differs in case only.
        QTest::newRow("upper-case data file") << "BLINK.EEP"
                                              << "BLINK.HEX"
                                              << "{dir}/BLINK.EEP"
                                              << "EEPROM : {dir}/BLINK.EEP"
                                              << "" << Content::Loaded;
    }

    void openData()
    {
        QFETCH(QString, file);
        QFETCH(QString, chosen);
        QFETCH(QString, dataName);
        QFETCH(QString, eepromCaption);
        QFETCH(QString, status);
        QFETCH(Content, eeprom);

        Fixture f;
        if (!file.isEmpty())
            f.create(file);
        f.choose(chosen);
        f.commands.openData();

        QCOMPARE(f.state.dataFileName, f.expand(dataName));
        QCOMPARE(f.commands.eepromCaption(), f.expand(eepromCaption));
        QVERIFY2(f.panel1Starts(f.expand(status)), qPrintable(f.reporter.panel(StatusPanel::Messages)));
        QVERIFY(Fixture::expectedEeprom(eeprom) == f.state.eepromImage);
        QVERIFY(Fixture::expectedFlash(Content::Marked) == f.state.flashImage);
        QCOMPARE(f.views.eepromRefreshes, eeprom == Content::Marked ? 0 : 1);
        // Even a successful open of a data file leaves the remembered directory unset;
        // openCodeAndData is the command that stores it.
        QVERIFY(f.settings.read(SettingsKeys::kOpenDir).isEmpty());
    }

    void reload_data()
    {
        QTest::addColumn<QString>("opened");  // "pair", "code" (Open code only) or "none"
        QTest::addColumn<bool>("codeDeleted");
        QTest::addColumn<QString>("flashCaption");
        QTest::addColumn<QString>("eepromCaption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Content>("flash");
        QTest::addColumn<Content>("eeprom");

        QTest::newRow("rereads the pair") << "pair" << false << "Program : {dir}/blink.hex"
                                          << "EEPROM : {dir}/blink.eep"
                                          << "" << Content::Loaded << Content::Loaded;
        // blink.eep lies in the directory, but Open code never took a data name. Reload goes by
        // the names taken, not by what is on the disk, so it clears the EEPROM image.
        QTest::newRow("after Open code only") << "code" << false << "Program : {dir}/blink.hex" << kNoEepCaption << ""
                                              << Content::Loaded << Content::Cleared;
        // With the code file gone the flash is cleared and the reload stops there. The EEPROM
        // keeps its current bytes and caption, although blink.eep could still be read.
        QTest::newRow("code file vanished") << "pair" << true << kNoHexCaption << "EEPROM : {dir}/blink.eep"
                                            << kCannotOpen << Content::Cleared << Content::Marked;
        // Nothing was opened, so there is no name to reread: both images stay and the user gets
        // the same message as for a file that cannot be opened.
        QTest::newRow("nothing open") << "none" << false << ""
                                      << "" << kCannotOpen << Content::Marked << Content::Marked;
    }

    void reload()
    {
        QFETCH(QString, opened);
        QFETCH(bool, codeDeleted);
        QFETCH(QString, flashCaption);
        QFETCH(QString, eepromCaption);
        QFETCH(QString, message);
        QFETCH(Content, flash);
        QFETCH(Content, eeprom);

        Fixture f;
        f.create(QStringLiteral("blink.hex"));
        f.create(QStringLiteral("blink.eep"));
        // In the "none" rows this answer stays unused. Reload must not fetch it, which the count
        // of requests below confirms.
        f.choose(QStringLiteral("blink.hex"));
        if (opened == QLatin1String("pair"))
            f.commands.openCodeAndData();
        else if (opened == QLatin1String("code"))
            f.commands.openCode();
        if (codeDeleted)
            QVERIFY(QFile::remove(f.path(QStringLiteral("blink.hex"))));
        // Changes since the open are discarded by a reread, kept otherwise.
        f.mark();
        // A value that no open could have produced. If Reload stored a directory as
        // openCodeAndData does, the last check would find it.
        f.settings.save(SettingsKeys::kOpenDir, QStringLiteral("/elsewhere"));
        // The open has already written its own status, which would otherwise be taken for
        // Reload's.
        f.reporter.clear();
        const qsizetype asked = f.prompts.requests.size();
        // After the open and the marks the images are a mixture that expectedFlash and
        // expectedEeprom do not describe. For Content::Marked, "unchanged" is therefore checked
        // against these copies.
        const QByteArray flashBefore = f.state.flashImage;
        const QByteArray eepromBefore = f.state.eepromImage;

        f.commands.reload();

        QCOMPARE(f.prompts.requests.size(), asked);
        QCOMPARE(f.commands.flashCaption(), f.expand(flashCaption));
        QCOMPARE(f.commands.eepromCaption(), f.expand(eepromCaption));
        QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // A failed reload leaves the panel empty and speaks through the message; a successful one
        // does the reverse.
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), message.isEmpty() ? kOpened : QString());
        QVERIFY((flash == Content::Marked ? flashBefore : Fixture::expectedFlash(flash)) == f.state.flashImage);
        QVERIFY((eeprom == Content::Marked ? eepromBefore : Fixture::expectedEeprom(eeprom)) == f.state.eepromImage);
        QCOMPARE(f.settings.read(SettingsKeys::kOpenDir), QStringLiteral("/elsewhere"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("opened");  // "pair", "code" or "none"
        QTest::addColumn<bool>("codePathIsDirectory");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("codeWritten");
        QTest::addColumn<bool>("dataWritten");

        QTest::newRow("pair") << "pair" << false << QStringList{} << kSaved << true << true;
        // The status says which of the two was written.
        // Each box names its file and, where the system gave one, the reason.
        QTest::newRow("after Open code only")
            << "code" << false << QStringList{kNotSaved + "\nファイル : （名前のないデータファイル）"}
            << kNotSaved + " : （名前のないデータファイル）（{dir}/blink.hex は保存しました．）" << true << false;
        // The two files are written independently. When the code path is refused the data file is
        // still saved, and the status names both the failure and the success.
        QTest::newRow("code path refused")
            << "pair" << true
            << QStringList{QStringLiteral("リードオンリーファイルにアクセスしました。\n"
                                          "ファイル : {dir}/blink.hex\n理由 : *")}
            << kNotSaved + " : {dir}/blink.hex（{dir}/blink.eep は保存しました．）" << false << true;
        // No warning box in this case: the status panel and one reporter message tell the user,
        // and their texts differ by the final full stop.
        QTest::newRow("nothing open") << "none" << false << QStringList{}
                                      << QStringLiteral("ファイルがオープンされていません") << false << false;
    }

    void save()
    {
        QFETCH(QString, opened);
        QFETCH(bool, codePathIsDirectory);
        QFETCH(QStringList, warnings);
        QFETCH(QString, status);
        QFETCH(bool, codeWritten);
        QFETCH(bool, dataWritten);

        Fixture f;
        // No blink.eep is created, so one that is there at the end was written by Save. Opening
        // the pair without it still fixes the name Save will use.
        f.create(QStringLiteral("blink.hex"));
        f.choose(QStringLiteral("blink.hex"));
        if (opened == QLatin1String("pair"))
            f.commands.openCodeAndData();
        else if (opened == QLatin1String("code"))
            f.commands.openCode();
        // A directory in place of the open code file makes writing fail whoever runs the test,
        // where a read-only file would not stop root.
        if (codePathIsDirectory) {
            QVERIFY(QFile::remove(f.path(QStringLiteral("blink.hex"))));
            QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("blink.hex")));
        }
        // The changes make the images differ from the fixtures. Without them an untouched
        // blink.hex could be mistaken for a freshly saved one.
        f.state.flashImage[2] = char(0x12);
        f.state.eepromImage[3] = char(0x34);
        f.reporter.clear();

        f.commands.save();

        QStringList shown;
        for (const auto &box : f.prompts.warnings) {
            QCOMPARE(box.first, kSaveTitle);
            shown << box.second;
        }
        // Checked before the loop, which uses the same index for both lists.
        QCOMPARE(shown.size(), warnings.size());
        // "*": a reason in the system's own words.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QString expected = f.expand(warnings.at(i));
            // The text before the star must match and at least two characters must follow it: with
            // an expectation of n characters, star included, the shown text has to be longer than
            // n, while the fixed part takes n - 1.
            if (expected.endsWith(QLatin1Char('*')))
                QVERIFY2(shown.at(i).startsWith(expected.chopped(1)) && shown.at(i).size() > expected.size(),
                         qPrintable(shown.at(i)));
            else
                QCOMPARE(shown.at(i), expected);
        }
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), f.expand(status));
        const QByteArray code = readAll(f.path(QStringLiteral("blink.hex")));
        // Comparing the result with the flag checks both ways: the file must hold the current
        // image where it was to be written, and must not where it was not. A directory reads as
        // empty and so counts as not written.
        QCOMPARE(code == flashHexText(f.state.flashImage, f.device.selection.sizes().flashWords), codeWritten);
        const QByteArray data = readAll(f.path(QStringLiteral("blink.eep")));
        QCOMPARE(data == eepromHexText(f.state.eepromImage, f.device.selection.sizes().eepromBytes), dataWritten);
        if (opened == QLatin1String("none"))
            QCOMPARE(f.messages(), QStringList{QStringLiteral("ファイルがオープンされていません．")});
    }

    void saveAs_data()
    {
        QTest::addColumn<QString>("command");  // "code", "data" or "both"
        QTest::addColumn<QString>("chosen");   // empty: cancelled
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("written");

        // The chosen extension is replaced here too: new.bin is never made, the data goes to
        // new.eep.
        QTest::newRow("data as new.bin") << "data"
                                         << "new.bin" << QStringList{} << true << 0 << QStringList{"new.eep"};
        QTest::newRow("data over existing")
            << "data"
            << "new.eep" << QStringList{"new.eep"} << true << 1 << QStringList{"new.eep"};
        QTest::newRow("code as") << "code"
                                 << "new.hex" << QStringList{} << true << 0 << QStringList{"new.hex"};
        QTest::newRow("code over existing, cancel")
            << "code"
            << "new.hex" << QStringList{"new.hex"} << false << 1 << QStringList{};
        QTest::newRow("code cancelled") << "code"
                                        << "" << QStringList{} << true << 0 << QStringList{};
        QTest::newRow("pair") << "both"
                              << "new.hex" << QStringList{} << true << 0 << QStringList{"new.hex", "new.eep"};
        // Two files would be overwritten but a single question covers both, and its answer holds
        // for the pair: the next row cancels and neither file changes.
        QTest::newRow("over a pair, asked once")
            << "both"
            << "new.hex" << QStringList{"new.hex", "new.eep"} << true << 1 << QStringList{"new.hex", "new.eep"};
        QTest::newRow("over a pair, cancel")
            << "both"
            << "new.hex" << QStringList{"new.hex", "new.eep"} << false << 1 << QStringList{};
        QTest::newRow("over a data file only")
            << "both"
            << "new.hex" << QStringList{"new.eep"} << false << 0 << QStringList{"new.hex", "new.eep"};
        // HEX text is never saved under an ELF file's name.
        QTest::newRow("code as an ELF name") << "code"
                                             << "new.elf" << QStringList{"new.elf"} << true << 0 << QStringList{};
        QTest::newRow("pair as an ELF name") << "both"
                                             << "new.ELF" << QStringList{"new.ELF"} << true << 0 << QStringList{};
    }

    void saveAs()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QStringList, existing);
        QFETCH(bool, answerOk);
        QFETCH(int, questions);
        QFETCH(QStringList, written);

        // Nothing is opened first, so what gets saved is the images with the fixture's marks in
        // them.
        Fixture f;
        for (const QString &name : existing)
            f.create(name);
        f.choose(chosen);
        f.prompts.answerOk = answerOk;
        if (command == QLatin1String("code"))
            f.commands.saveCodeAs();
        else if (command == QLatin1String("data"))
            f.commands.saveDataAs();
        else
            f.commands.saveCodeAndDataAs();

        QCOMPARE(f.prompts.questions.size(), questions);
        // Refusing an ELF name takes one warning and no question, even where the file exists. In
        // all other rows there must be no warning.
        QCOMPARE(f.prompts.warnings.size(), chosen.endsWith(QLatin1String(".elf"), Qt::CaseInsensitive) ? 1 : 0);
        for (const auto &box : f.prompts.questions)
            QCOMPARE(box,
                     (test::ScriptedPrompts::Box{kSaveTitle, QStringLiteral("ファイルが存在します。上書きしますか？")}));
        // Name filters ignore letter case unless told otherwise, but the files here all start with
        // a lower-case "new." anyway. Every file the command could have made or replaced is
        // listed, an ELF name included.
        const QStringList names = QDir(f.dir.path()).entryList({QStringLiteral("new.*")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            const QByteArray contents = readAll(f.path(name));
            const QByteArray expected = name.endsWith(QLatin1String(".eep"))
                                            ? eepromHexText(f.state.eepromImage, f.device.selection.sizes().eepromBytes)
                                            : flashHexText(f.state.flashImage, f.device.selection.sizes().flashWords);
            // A file holds the saved text exactly when the row lists it. One that does not match
            // must still be "old", which rules out a file cut short or partly written.
            QCOMPARE(contents == expected, written.contains(name));
            QVERIFY2(contents == expected || contents == "old", qPrintable(name));
        }
        // The loop above sees just the files that exist, so one that was never made has to be
        // caught here.
        for (const QString &name : written)
            QVERIFY2(names.contains(name), qPrintable(name));
        // The directory is remembered after a write, not after a cancelled dialog, a declined
        // overwrite or a refused name.
        QCOMPARE(f.settings.read(SettingsKeys::kSaveDir), written.isEmpty() ? QString() : f.dir.path());
        // A save-as changes neither the open file names nor the captions, and says nothing.
        QVERIFY(f.state.codeFileName.isEmpty() && f.state.dataFileName.isEmpty());
        QVERIFY(f.commands.flashCaption().isEmpty() && f.commands.eepromCaption().isEmpty());
        QVERIFY(f.reporter.log().isEmpty());
    }

    // Save of images read from an ELF file asks for the HEX pair's name,
    // offering the ELF file's own with ".hex", and asks again before it
    // replaces a HEX file already there; the ELF file stays as it was.
    void saveOfElfImagesAsksForTheHexPair_data()
    {
        // The answer goes to the overwrite question about blink.hex, not to the dialog, which is
        // given a name in both rows.
        QTest::addColumn<bool>("answerOk");
        QTest::newRow("replace the toolchain's pair") << true;
        QTest::newRow("keep it") << false;
    }

    void saveOfElfImagesAsksForTheHexPair()
    {
        QFETCH(bool, answerOk);
        Fixture f;
        f.create(QStringLiteral("blink.elf"));
        // Stands for the HEX file a build leaves beside its ELF file. There is no blink.eep, so
        // one found later can only come from Save.
        f.create(QStringLiteral("blink.hex"));
        const QByteArray elf = readAll(f.path(QStringLiteral("blink.elf")));
        const QByteArray hex = readAll(f.path(QStringLiteral("blink.hex")));
        f.choose(QStringLiteral("blink.elf"));
        f.commands.openCodeAndData();
        f.state.flashImage[2] = char(0x12);
        f.state.eepromImage[3] = char(0x34);
        // The second answer, used up by the dialog that Save opens. It has to be queued after the
        // first one has been consumed or behind it, since answers are taken in order.
        f.choose(QStringLiteral("blink.hex"));
        f.prompts.answerOk = answerOk;
        f.reporter.clear();

        f.commands.save();

        // One request came from the open and one from Save. A count of 1 would mean that Save
        // wrote somewhere without asking.
        QCOMPARE(f.prompts.requests.size(), 2);
        const FileDialogRequest &request = f.prompts.requests.last();
        QCOMPARE(request.kind, FileDialogRequest::Kind::Save);
        QCOMPARE(request.title, QStringLiteral("コードファイル ＆ データファイルの保存"));
        // blink.elf was opened, so the offered name is the same path with .hex in place of .elf.
        QCOMPARE(request.fileName, f.path(QStringLiteral("blink.hex")));
        QCOMPARE(f.prompts.questions.size(), 1);
        QCOMPARE(readAll(f.path(QStringLiteral("blink.elf"))), elf);
        const QByteArray code = readAll(f.path(QStringLiteral("blink.hex")));
        const QByteArray data = readAll(f.path(QStringLiteral("blink.eep")));
        if (answerOk) {
            QCOMPARE(code, flashHexText(f.state.flashImage, f.device.selection.sizes().flashWords));
            QCOMPARE(data, eepromHexText(f.state.eepromImage, f.device.selection.sizes().eepromBytes));
        } else {
            QCOMPARE(code, hex);
            // An empty read shows that declining the question about the code file also kept the
            // data file from being written.
            QVERIFY(data.isEmpty());
        }
        // The images still come from the ELF file: the next Save asks again.
        QCOMPARE(f.state.codeFileName, f.path(QStringLiteral("blink.elf")));
        QVERIFY(f.prompts.warnings.isEmpty());
    }

    // After an ELF file was opened with its EEPROM, opening only a HEX code
    // file leaves the ELF file as the data file: Save writes no HEX text
    // over it, but asks for the data file's name.
    void saveNeverWritesHexOverAnElfDataFile()
    {
        Fixture f;
        f.create(QStringLiteral("blink.elf"));
        f.create(QStringLiteral("other.hex"));
        const QByteArray elf = readAll(f.path(QStringLiteral("blink.elf")));
        f.choose(QStringLiteral("blink.elf"));
        f.commands.openCodeAndData();
        f.choose(QStringLiteral("other.hex"));
        f.commands.openCode();
        // The situation the test is about: the code name is now other.hex while the data name is
        // still the ELF file. If this stopped holding, the checks below would no longer show
        // anything.
        QCOMPARE(f.state.dataFileName, f.path(QStringLiteral("blink.elf")));
        f.state.eepromImage[3] = char(0x34);
        // The answer is for the data file's dialog. As with "Save data as", the extension is
        // exchanged, so other.hex leads to other.eep and the code file is not hit by EEPROM text.
        f.choose(QStringLiteral("other.hex"));
        f.prompts.answerOk = true;
        f.reporter.clear();

        f.commands.save();

        QCOMPARE(readAll(f.path(QStringLiteral("blink.elf"))), elf);
        QCOMPARE(readAll(f.path(QStringLiteral("other.eep"))),
                 eepromHexText(f.state.eepromImage, f.device.selection.sizes().eepromBytes));
        // The code file has an ordinary HEX name and is written under it as usual; just the data
        // half needed a new name.
        QCOMPARE(readAll(f.path(QStringLiteral("other.hex"))),
                 flashHexText(f.state.flashImage, f.device.selection.sizes().flashWords));
    }

    void saveStillWritesTheOpenFiles()
    {
        Fixture f;
        f.create(QStringLiteral("blink.hex"));
        f.create(QStringLiteral("blink.eep"));
        // Two answers in the order they are used: the first for the open, the second for the
        // save-as. The plain Save at the end must need none.
        f.prompts.answers << f.path(QStringLiteral("blink.hex")) << f.path(QStringLiteral("other.hex"));
        f.commands.openCodeAndData();
        f.commands.saveCodeAndDataAs();
        // Changed after the save-as, so that blink.hex and other.hex come to differ if Save writes
        // to the right one.
        f.state.flashImage[0] = char(0x77);

        f.commands.save();

        // The save-as must not have moved the target of a plain Save to other.hex.
        QCOMPARE(f.state.codeSaveName, f.path(QStringLiteral("blink.hex")));
        QCOMPARE(readAll(f.path(QStringLiteral("blink.hex"))),
                 flashHexText(f.state.flashImage, f.device.selection.sizes().flashWords));
        // other.hex keeps the image from before the change, which shows that Save did not write to
        // it as well.
        QVERIFY(readAll(f.path(QStringLiteral("other.hex"))) != readAll(f.path(QStringLiteral("blink.hex"))));
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), kSaved);
    }

    void findDataFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("found");
        // An exact match wins outright: the second file differing in case does not make the choice
        // unclear.
        QTest::newRow("the name itself") << QStringList{"blink.eep", "BLINK.EEP"} << "blink.hex"
                                         << "blink.eep";
        QTest::newRow("only in other case") << QStringList{"BLINK.EEP"} << "BLINK.HEX"
                                            << "BLINK.EEP";
        QTest::newRow("lower-case beside upper-case code") << QStringList{"blink.eep"} << "BLINK.ROM"
                                                           << "blink.eep";
        // With two candidates the plain name is returned, though no such file exists. The caller
        // then treats the data file as missing and does not load one of the two by chance.
        QTest::newRow("two in other cases: neither") << QStringList{"Blink.Eep", "BLINK.EEP"} << "BLINK.HEX"
                                                     << "BLINK.eep";
        QTest::newRow("none") << QStringList{"other.eep"} << "BLINK.HEX"
                              << "BLINK.eep";
        // The directory is returned so that opening it can fail with a clear error. Were it
        // skipped, the EEPROM would pass for having no data file and be cleared.
        QTest::newRow("a directory counts as there") << QStringList{"BLINK.EEP/"} << "BLINK.HEX"
                                                     << "BLINK.EEP";
    }

    void findDataFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, code);
        QFETCH(QString, found);
        Fixture f;
        for (const QString &name : files)
            f.create(name);
        // The result is a full path in each row, found or not, so the caller never gets an empty
        // name.
        QCOMPARE(zentrik::findDataFile(f.path(code)), f.path(found));
    }

    // The desktop entry offers the window for every name the package's MIME
    // type covers: each must be one the window opens, in any letter case.
    void mimeTypeNamesOnlyFilesTheWindowOpens()
    {
        QFile mime(QStringLiteral(ZENTRIK_SOURCE_DIR "/packaging/zentrik-mime.xml"));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&mime);
        QStringList globs;
        while (!xml.atEnd()) {
            // Collects the pattern attribute of each glob element; for *.hex the list gets that
            // text as it stands.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("glob"))
                globs << xml.attributes().value(QLatin1String("pattern")).toString();
        }
        // The reading loop also ends when the XML is malformed, so without this check a file
        // broken halfway would be judged by its first globs alone.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // An empty list would let the loop below pass without having tested a name.
        QVERIFY(!globs.isEmpty());
        for (const QString &glob : std::as_const(globs)) {
            // The names are made by cutting off the star, which works for patterns of this form:
            // *.hex gives blink.hex and BLINK.HEX.
            QVERIFY2(glob.startsWith(QLatin1String("*.")), qPrintable(glob));
            for (const QString &name :
                 {QStringLiteral("blink") + glob.mid(1), QStringLiteral("BLINK") + glob.mid(1).toUpper()})
                QVERIFY2(isCodeFileName(name) || isDataFileName(name), qPrintable(name));
        }
    }

    // What the open dialogs make of a typed name without an extension.
    void defaultSuffix_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suffixes");
        QTest::addColumn<QString>("taken");
        // The suffixes are tried from left to right and the first one that names an existing file
        // is taken, so blink.hex comes before blink.rom.
        QTest::newRow("hex first") << QStringList{"blink.hex", "blink.rom"} << "blink"
                                   << "hex;rom"
                                   << "blink.hex";
        QTest::newRow("then rom") << QStringList{"blink.rom"} << "blink"
                                  << "hex;rom"
                                  << "blink.rom";
        // When no candidate exists the first suffix is used all the same. The name then leads to a
        // "not found" for blink.hex, the usual kind of file.
        QTest::newRow("neither: hex") << QStringList{} << "blink"
                                      << "hex;rom"
                                      << "blink.hex";
        // A typed extension is final, even if it is not one in the list and a file with a listed
        // suffix exists.
        QTest::newRow("an extension stays") << QStringList{"blink.rom"} << "blink.txt"
                                            << "hex;rom"
                                            << "blink.txt";
        QTest::newRow("one suffix") << QStringList{} << "blink"
                                    << "eep"
                                    << "blink.eep";
        // An empty list leaves the name as typed, with no dot added at the end.
        QTest::newRow("no suffix") << QStringList{} << "blink"
                                   << ""
                                   << "blink";
    }

    void defaultSuffix()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, typed);
        QFETCH(QString, suffixes);
        QFETCH(QString, taken);
        Fixture f;
        for (const QString &name : files)
            f.create(name);
        // The files must exist under the same directory as the typed name, because the choice
        // depends on what is on the disk.
        QCOMPARE(withDefaultSuffix(f.path(typed), suffixes), f.path(taken));
    }

    // The AT90S8515 pair of 4,260 flash and 300 EEPROM bytes, saved while an
    // AT90S2313 (2,048 and 128) is selected: asked first, No the answer that writes nothing.
    void saveAsksBeforeLosingData_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QStringList>("lost");  // the lines of the question
        QTest::addColumn<QStringList>("written");

        // Addresses count from zero: 4,260 bytes end at 4,259, which is 0x10A3, and 300 bytes end
        // at 299, or 0x012B. The limits are given in bytes for both memories, not in words for the
        // flash.
        const QString flash =
            QStringLiteral("FLASH : データの最後のアドレス 10A3 がデバイスの容量 2048 バイトを超えています");
        const QString eeprom =
            QStringLiteral("EEPROM : データの最後のアドレス 012B がデバイスの容量 128 バイトを超えています");
        QTest::newRow("save, no") << "save" << false << QStringList{flash, eeprom} << QStringList{};
        QTest::newRow("save, yes") << "save" << true << QStringList{flash, eeprom} << QStringList{"big.hex", "big.eep"};
        QTest::newRow("save both as, no") << "saveCodeAndDataAs" << false << QStringList{flash, eeprom} << QStringList{};
        // Just the memory being saved is mentioned: the EEPROM image is too large as well, but
        // saving the code does not cut it.
        QTest::newRow("save code as, yes") << "saveCodeAs" << true << QStringList{flash} << QStringList{"new.hex"};
        QTest::newRow("save data as, no") << "saveDataAs" << false << QStringList{eeprom} << QStringList{};
    }

    void saveAsksBeforeLosingData()
    {
        QFETCH(QString, command);
        QFETCH(bool, answerYes);
        QFETCH(QStringList, lost);
        QFETCH(QStringList, written);

        Fixture f;
        const QString code = f.path(QStringLiteral("big.hex"));
        const QString data = f.path(QStringLiteral("big.eep"));
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("big-at90s8515.hex"), code));
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("big-at90s8515.eep"), data));
        // The first name opens the pair, the second is for the save-as commands. The plain Save
        // writes to the open files and leaves it unused.
        f.prompts.answers << code << f.path(QStringLiteral("new.hex"));
        f.commands.openCodeAndData();
        // Opening data larger than the device succeeds without a question: the image holds it all,
        // and the loss would come with saving.
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), kOpened);
        f.reporter.clear();
        f.prompts.answerYes = answerYes;
        // The copies are taken before the command, because the question has to come before the
        // first byte is written, and a No must leave both files exactly as they were.
        const QByteArray codeBefore = readAll(code);
        const QByteArray dataBefore = readAll(data);

        // The command is called by its name from the row. A misspelt name makes invokeMethod
        // return false, so it fails here and does not pass as a command that wrote nothing.
        QVERIFY(QMetaObject::invokeMethod(&f.commands, command.toLatin1().constData()));

        // Both memories go into one question with a line for each, flash first, so the user
        // answers once for the whole command.
        QCOMPARE(f.prompts.lossQuestions.size(), 1);
        QCOMPARE(f.prompts.lossQuestions.first().first, kSaveTitle);
        QCOMPARE(f.prompts.lossQuestions.first().second,
                 QStringLiteral("デバイスの容量を超えるデータは保存されず、ファイルから失われます。\n%1\n保存しますか？")
                     .arg(lost.join(QLatin1Char('\n'))));
        // A confirmed save drops the bytes past the device's capacity, so a written file must
        // differ from the original. Where the row does not list it, it must be the same to the
        // byte.
        QCOMPARE(readAll(code) != codeBefore, written.contains(QStringLiteral("big.hex")));
        QCOMPARE(readAll(data) != dataBefore, written.contains(QStringLiteral("big.eep")));
        const QStringList news = QDir(f.dir.path()).entryList({QStringLiteral("new.*")}, QDir::Files);
        for (const QString &name : news)
            QVERIFY2(written.contains(name), qPrintable(name));
        // Save reports success in the panel. The save-as commands say nothing even when they
        // wrote, and a declined Save leaves the panel empty too.
        QCOMPARE(f.reporter.panel(StatusPanel::Messages),
                 command == QLatin1String("save") && answerYes ? kSaved : QString());
    }

    // One name for both files would put the EEPROM over the flash just written.
    void savePairUnderTheDataFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        // The data file's name is made from the code file's by exchanging the extension, so
        // both.eep leads back to both.eep itself.
        QTest::newRow(".eep") << "both.eep";
        // By name alone this gives BOTH.eep, which differs from BOTH.EEP in case. It must still be
        // refused as the same file.
        QTest::newRow(".EEP") << "BOTH.EEP";
    }

    void savePairUnderTheDataFileName()
    {
        QFETCH(QString, chosen);
        Fixture f;
        f.choose(chosen);
        f.commands.saveCodeAndDataAs();

        QCOMPARE(f.prompts.warnings.size(), 1);
        // The box shows the name as the user chose it, in its own letter case.
        QCOMPARE(f.prompts.warnings.first(),
                 (test::ScriptedPrompts::Box{
                     kSaveTitle, QStringLiteral("データファイルがコードファイルと同じ名前 %1 になるため保存できません。"
                                                "別の名前を指定してください。")
                                     .arg(f.path(chosen))}));
        // Neither half may have been written: the clash has to be noticed before the code file is
        // made.
        QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("both.*")}, QDir::Files).isEmpty());
        QVERIFY(f.settings.read(SettingsKeys::kSaveDir).isEmpty());
    }

    // Only a regular file or a new name is written: a link to a device
    // stays a link, a FIFO is not waited on.
    void saveRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /dev/null") << "link";
        QTest::newRow("FIFO") << "fifo";
    }

    void saveRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        Fixture f;
        const QString target = f.path(QStringLiteral("odd.hex"));
        // The name looks like that of an ordinary HEX file; what it points to is a device, so the
        // check has to follow the link.
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
        else
            QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        f.choose(QStringLiteral("odd.hex"));
        f.commands.saveCodeAs();

        // The whole list is compared: exactly one warning, with the file's name and the reason. No
        // error from the system is involved, so the reason is the program's own text and can be
        // given in full.
        QCOMPARE(f.prompts.warnings,
                 (QList<test::ScriptedPrompts::Box>{
                     {kSaveTitle, kNotSaved + "\nファイル : " + target + "\n理由 : 通常のファイルではありません"}}));
        // Looked at after the save. A save that put a new file in place of the old name would have
        // turned the link or the FIFO into a regular file, and the warning alone would not show
        // it.
        const QFileInfo after(target);
        if (kind == QLatin1String("link"))
            QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/null"));
        else
            QVERIFY(!after.isFile() && after.exists());
    }

    // BLINK.HEX with BLINK.EEP: Save writes back to BLINK.EEP and makes no BLINK.eep.
    void saveWritesTheDataFileFound()
    {
        Fixture f;
        f.create(QStringLiteral("BLINK.HEX"));
        f.create(QStringLiteral("BLINK.EEP"));
        f.choose(QStringLiteral("BLINK.HEX"));
        f.commands.openCodeAndData();
        // A change to the EEPROM image, so that the file's contents prove a new write and not the
        // fixture left from the open.
        f.state.eepromImage[3] = char(0x34);

        f.commands.save();

        QCOMPARE(f.reporter.panel(StatusPanel::Messages), kSaved);
        QCOMPARE(readAll(f.path(QStringLiteral("BLINK.EEP"))),
                 eepromHexText(f.state.eepromImage, f.device.selection.sizes().eepromBytes));
        // A second file beside BLINK.EEP would do lasting harm: BLINK.eep is the exact name and
        // would be preferred at the next open.
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("BLINK.eep"))));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("fileName");

        // ELF files can be opened but not saved, so they appear in this filter and not in the one
        // for saving. HEX stays first.
        const QString codeOpen = QStringLiteral("Hex File (*.hex *.rom);;All Files (*.*);;ELF File (*.elf)");
        const QString codeSave = QStringLiteral("Hex File (*.HEX);;All Files (*.*)");
        // The commands for a pair offer the last chosen name again. Those for a single file start
        // with an empty name when opening and with a pattern such as *.hex when saving.
        QTest::newRow("open both") << "openCodeAndData" << false << "コードファイル ＆ データファイルを開く"
                                   << "/o" << codeOpen << "hex;rom"
                                   << "/last/x.hex";
        QTest::newRow("open code") << "openCode" << false << "コードファイル(*.hex)を開く"
                                   << "/o" << codeOpen << "hex;rom"
                                   << "";
        QTest::newRow("open data") << "openData" << false << "データファイル(*.eep)を開く"
                                   << "/o"
                                   << "eep File (*.eep);;All Files (*.*)"
                                   << "eep"
                                   << "";
        QTest::newRow("save both") << "saveCodeAndDataAs" << true << "コードファイル ＆ データファイルの保存"
                                   << "/s" << codeSave << "hex"
                                   << "/last/x.hex";
        QTest::newRow("save code") << "saveCodeAs" << true << "コードファイル(*.hex)の保存"
                                   << "/s" << codeSave << "hex"
                                   << "*.hex";
        QTest::newRow("save data") << "saveDataAs" << true << "データファイル(*.eep)の保存"
                                   << "/s"
                                   << "Eep File (*.eep);;All Files (*.*)"
                                   << "eep"
                                   << "*.eep";
    }

    void dialogs()
    {
        QFETCH(QString, command);
        QFETCH(bool, save);
        QFETCH(QString, title);
        QFETCH(QString, directory);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QFETCH(QString, fileName);

        Fixture f;
        // Two different values, so that a command reading the wrong one of the two settings is
        // found out.
        f.settings.save(SettingsKeys::kOpenDir, QStringLiteral("/o"));
        f.settings.save(SettingsKeys::kSaveDir, QStringLiteral("/s"));
        // One dialog serves every command and remembers the last name chosen in it.
        f.prompts.answers << QStringLiteral("/last/x.hex");
        // This first call is there to leave /last/x.hex as the last chosen name. The file does not
        // exist, so no image or open name changes, and the stored directory remains /o.
        f.commands.openCode();
        QVERIFY(QMetaObject::invokeMethod(&f.commands, command.toLatin1().constData()));

        // One request from the call that set the name and one from the command under test, whose
        // request is the last.
        QCOMPARE(f.prompts.requests.size(), 2);
        const FileDialogRequest &request = f.prompts.requests.last();
        QCOMPARE(request.kind, save ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open);
        QCOMPARE(request.title, title);
        QCOMPARE(request.directory, directory);
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.defaultSuffix, suffix);
        QCOMPARE(request.fileName, fileName);
    }
};

// The prompts are scripted and no widget is shown, so an application object without a GUI is
// enough and the tests run without a display.
QTEST_GUILESS_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
