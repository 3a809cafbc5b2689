// SPDX-License-Identifier: MIT
// zentrik-cli with files as the AVR toolchain and other tools make them:
// what it loads, what it sends to the writer (nothing, when a file is
// refused), what the chip holds afterwards, and the exit status.
#include "tests/cli/clirig.h"
#include "tests/cli/linetap.h"
#include "tests/support/filecontents.h"
#include "tests/support/simprocess.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include <memory>

using namespace zentrik;
using namespace zentrik::test;

namespace {

// Runs zentrik-cli as a separate process against simulated writers and checks its exit status, its
// messages and the resulting chip memory or files. The table-driven program test lays out files
// with place(), sends the traffic through a line tap, then compares the simulator's saved state
// with images built from avr-objcopy binaries. The other tests cover read, which must replace its
// two output files together or not at all, and "-" as standard input or output. Each test function
// builds its own CliRig, so the tests share only the fixtures and the helpers here. Where a saved
// state is compared, the simulator has to end first.
const QString kFixtures = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/");

// A chip's memory after programming avr-objcopy's binary: bytes from
// address 0, flash words high byte first, the rest erased.
QByteArray chipFlashOf(const QString &binary, int words)
{
    // The binary must fit in 2 * words bytes, because the loop below writes at its own offsets
    // without checking them against the chip's size.
    const QByteArray bytes = contentsOf(kFixtures + binary);
    QByteArray chip(2 * words, '\xFF');
    // a ^ 1 swaps the two bytes of each word: byte 0 of the binary goes to index 1 and byte 1 to
    // index 0, so the little-endian word 0xC00C, stored as 0C C0, becomes C0 0C. With an odd
    // length the last byte lands one place further on and the index before it stays 0xFF.
    for (qsizetype a = 0; a < bytes.size(); ++a)
        chip[a ^ 1] = bytes.at(a);
    return chip;
}

// The EEPROM counterpart of chipFlashOf(). It is byte-addressed, so the bytes keep their order and
// nothing is swapped.
QByteArray chipEepromOf(const QString &binary, int bytes)
{
    // The image overwrites as many 0xFF bytes as it is long, which keeps the array at the chip's
    // size and leaves the tail erased. A binary longer than the EEPROM would make the result
    // longer than the chip, so the fixture has to fit.
    QByteArray chip(bytes, '\xFF');
    return chip.replace(0, contentsOf(kFixtures + binary).size(), contentsOf(kFixtures + binary));
}

// Counts 16-bit words, not bytes: 1024 words are the 2048 bytes named in the AT90S2313's refusal
// message. Any other name is taken as an AT90S8515 with 4096 words, so a row for a third device
// needs its own case here and in eepromBytesOf().
int flashWordsOf(const QString &device)
{
    return device == QLatin1String("AT90S2313") ? 1024 : 4096;
}

int eepromBytesOf(const QString &device)
{
    return device == QLatin1String("AT90S2313") ? 128 : 512;
}

// Puts a file in place under the name the command is given: a fixture's
// name copies it, "empty" makes an empty file, "directory" a directory,
// "fifo" a FIFO, "" nothing.
void place(const CliRig &rig, const QString &what, const QString &as)
{
    // The special words are tested before fixture names, so a fixture called "empty", "directory"
    // or "fifo" could not be copied. Nothing ever opens the other end of the FIFO, so a command
    // that simply opened it for reading would block instead of reporting an error.
    const QString target = rig.path(QStringLiteral("work/") + as);
    if (what == QLatin1String("empty"))
        rig.writeFile(as, QByteArray());
    else if (what == QLatin1String("directory"))
        QDir().mkpath(target);
    else if (what == QLatin1String("fifo"))
        mkfifo(QFile::encodeName(target).constData(), 0600);
    else if (!what.isEmpty())
        rig.copyFixture(what, as);
}

}

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the slot of the same name. A table and its test therefore have to stay paired by name.
class TestCliFiles : public QObject
{
    Q_OBJECT

private slots:
    void program_data();
    void program();
    void readReplacesBothFilesOrNeither();
    void standardInputForSeveralWriters();
    void readToStandardOutput_data();
    void readToStandardOutput();
};

void TestCliFiles::program_data()
{
    // Each row must stream its values in the order of these columns and with exactly these types,
    // as program() fetches them by column name. The text is matched as a substring of stderr, so a
    // row may give only the telling part of a message.
    QTest::addColumn<QString>("code");      // what is put in place, see place()
    QTest::addColumn<QString>("codeName");  // the name given to zentrik-cli
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("dataName");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("text");         // on stderr; "{work}" is the files' folder
    QTest::addColumn<QString>("chipFrom");     // stem of the .bin and .eep.bin the chip then holds (":blank": its
                                               // EEPROM erased); empty: nothing sent
    QTest::addColumn<QStringList>("options");  // besides the port and the device; {fixtures} is their folder
    QTest::addColumn<QString>("input");        // the fixture on standard input; empty: none

    // Both memories must be reported in one run, as the two lines are matched as a single string.
    // 0x10A3 is 4259, beyond the last flash address 2047, and 0x012B is 299, beyond the last
    // EEPROM address 127. Both fit in the AT90S8515's 8192 and 512 bytes, which is why the same
    // files succeed there.
    const QString tooLargeFor2313 =
        QStringLiteral("FLASH : データの最後のアドレス 10A3 がデバイスの容量 2048 バイトを超えています\n"
                       "EEPROM : データの最後のアドレス 012B がデバイスの容量 128 バイトを超えています");
    QTest::newRow("4 KB program into an AT90S2313") << "big-at90s8515.hex"
                                                    << "big.hex"
                                                    << "big-at90s8515.eep"
                                                    << "big.eep"
                                                    << "AT90S2313" << 3 << tooLargeFor2313 << "" << QStringList() << "";
    QTest::newRow("4 KB program into an AT90S8515") << "big-at90s8515.hex"
                                                    << "big.hex"
                                                    << "big-at90s8515.eep"
                                                    << "big.eep"
                                                    << "AT90S8515" << 0 << "ベリファイ　FLASH : OK / EEPROM : OK"
                                                    << "big-at90s8515" << QStringList() << "";
    // The ELF file avr-gcc linked, refused and programmed as its HEX pair is.
    QTest::newRow("4 KB ELF program into an AT90S2313")
        << "big-at90s8515.elf"
        << "big.elf"
        << ""
        << ""
        << "AT90S2313" << 3 << tooLargeFor2313 << "" << QStringList() << "";
    // No data file is placed or named, yet the chip's EEPROM must match the .eep.bin, so the
    // EEPROM contents have to come out of the ELF file itself.
    QTest::newRow("4 KB ELF program into an AT90S8515") << "big-at90s8515.elf"
                                                        << "big.elf"
                                                        << ""
                                                        << ""
                                                        << "AT90S8515" << 0 << "ベリファイ　FLASH : OK / EEPROM : OK"
                                                        << "big-at90s8515" << QStringList() << "";
    QTest::newRow("ELF file is a FIFO") << "fifo"
                                        << "f.elf"
                                        << ""
                                        << ""
                                        << "AT90S8515" << 3
                                        << "ELF ファイルのオープンエラー : {work}/f.elf : 通常のファイルではありません"
                                        << "" << QStringList() << "";
    // No --data is given, so the upper-case .EEP must be found as the partner of the upper-case
    // .HEX. If it were missed, the EEPROM comparison would fail.
    QTest::newRow("upper-case pair") << "BLINK.HEX"
                                     << "BLINK.HEX"
                                     << "BLINK.EEP"
                                     << "BLINK.EEP"
                                     << "AT90S2313" << 0 << "ベリファイ　FLASH : OK / EEPROM : OK"
                                     << "blink-at90s2313" << QStringList() << "";
    // The expected EEPROM image is the same one the plain pair gives, starting at address 0, so
    // the 0x810000 offset has to be taken off before the size check and the write.
    QTest::newRow("EEPROM at the toolchain's 0x810000") << "blink-at90s2313.hex"
                                                        << "t.hex"
                                                        << "blink-at90s2313-810000.eep"
                                                        << "t.eep"
                                                        << "AT90S2313" << 0 << "ベリファイ　FLASH : OK / EEPROM : OK"
                                                        << "blink-at90s2313" << QStringList() << "";
    // Covers .rom as a code file extension that needs no --format, with the .eep of the same stem
    // still picked up beside it.
    QTest::newRow("srec_cat pair") << "blink-at90s8515-srec.hex"
                                   << "s.rom"
                                   << "blink-at90s8515-srec.eep"
                                   << "s.eep"
                                   << "AT90S8515" << 0 << "ベリファイ　FLASH : OK / EEPROM : OK"
                                   << "blink-at90s8515" << QStringList() << "";
    QTest::newRow("empty code file") << "empty"
                                     << "e.hex"
                                     << ""
                                     << ""
                                     << "AT90S8515" << 3
                                     << "HEX ファイルのオープンエラー : {work}/e.hex : レコードがひとつもありません"
                                     << "" << QStringList() << "";
    // The code file is good and only the data file is bad. Nothing may be sent even so, which
    // means both files have to be accepted before the writer is contacted.
    QTest::newRow("data file is a directory")
        << "blink-at90s8515.hex"
        << "d.hex"
        << "directory"
        << "d.eep"
        << "AT90S8515" << 3 << "EEP  ファイルのオープンエラー : {work}/d.eep : 通常のファイルではありません"
        << "" << QStringList() << "";
    QTest::newRow("code file is a FIFO") << "fifo"
                                         << "f.hex"
                                         << ""
                                         << ""
                                         << "AT90S8515" << 3
                                         << "HEX ファイルのオープンエラー : {work}/f.hex : 通常のファイルではありません"
                                         << "" << QStringList() << "";
    QTest::newRow("data file is a FIFO") << "blink-at90s8515.hex"
                                         << "g.hex"
                                         << "fifo"
                                         << "g.eep"
                                         << "AT90S8515" << 3
                                         << "EEP  ファイルのオープンエラー : {work}/g.eep : 通常のファイルではありません"
                                         << "" << QStringList() << "";

    // The code file "-" is standard input; its data file only the one --data names.
    const QString ok = QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK");
    // Nothing is placed for the code, since it arrives on standard input. The relative name after
    // --data is resolved in the work folder, where place() has put d.eep.
    QTest::newRow("HEX on standard input, --data")
        << ""
        << "-"
        << "blink-at90s8515.eep"
        << "d.eep"
        << "AT90S8515" << 0 << ok << "blink-at90s8515" << QStringList{"--data", "d.eep"} << "blink-at90s8515.hex";
    // The file named "-.eep" is a decoy: it is what deriving the data file's name from "-" would
    // give. It must be ignored, so the flash is programmed, the EEPROM stays erased and a message
    // says that --data is needed.
    QTest::newRow("HEX on standard input, no data file")
        << ""
        << "-"
        << "blink-at90s8515.eep"
        << "-.eep"
        << "AT90S8515" << 0
        << "EEPROM memory : Not found EEP file（標準入力のコードファイルには --data でデータファイルを指定します）"
        << "blink-at90s8515:blank" << QStringList() << "blink-at90s8515.hex";
    // Standard input has no extension to tell the format by, so --format elf has to say it. The
    // HEX rows above do without the option.
    QTest::newRow("ELF on standard input")
        << ""
        << "-"
        << ""
        << ""
        << "AT90S8515" << 0 << ok << "big-at90s8515" << QStringList{"--format", "elf"} << "big-at90s8515.elf";
    // The input is a raw binary, not Intel HEX, so it must be refused at its first line. The
    // message names standard input where a path would otherwise stand.
    QTest::newRow("damaged HEX on standard input")
        << ""
        << "-"
        << ""
        << ""
        << "AT90S8515" << 3 << "HEX ファイルのオープンエラー : 標準入力 : 1 行目"
        << "" << QStringList() << "blink-at90s8515.bin";
    QTest::newRow("nothing on standard input")
        << ""
        << "-"
        << ""
        << ""
        << "AT90S8515" << 3 << "HEX ファイルのオープンエラー : 標準入力 : レコードがひとつもありません"
        << "" << QStringList() << "";
    // Another extension is refused for the extension, and --format ihex takes it.
    QTest::newRow(".ihx file")
        << "blink-at90s8515.hex"
        << "blink.ihx"
        << "blink-at90s8515.eep"
        << "blink.eep"
        << "AT90S8515" << 3
        << "{work}/blink.ihx : 拡張子 .ihx はコードファイルの拡張子（.hex、.rom、.elf）ではありません。Intel HEX ファイルなら --format ihex を指定してください。"
        << "" << QStringList() << "";
    QTest::newRow(".ihx file, --format ihex")
        << "blink-at90s8515.hex"
        << "blink.ihx"
        << "blink-at90s8515.eep"
        << "blink.eep"
        << "AT90S8515" << 0 << ok << "blink-at90s8515" << QStringList{"--format", "ihex"} << "";
    // The partner name is formed even when there is no extension to replace: "firmware" leads to
    // "firmware.eep".
    QTest::newRow("no extension, --format ihex")
        << "blink-at90s8515.hex"
        << "firmware"
        << "blink-at90s8515.eep"
        << "firmware.eep"
        << "AT90S8515" << 0 << ok << "blink-at90s8515" << QStringList{"--format", "ihex"} << "";
    QTest::newRow("file without an extension") << "blink-at90s8515.hex"
                                               << "firmware"
                                               << ""
                                               << ""
                                               << "AT90S8515" << 3 << "拡張子のない名前 はコードファイルの拡張子"
                                               << "" << QStringList() << "";
    // With --format ihex the extension is no longer grounds for refusal, so the missing file
    // itself must be the error reported.
    QTest::newRow("missing .ihx file") << ""
                                       << "gone.ihx"
                                       << ""
                                       << ""
                                       << "AT90S8515" << 3
                                       << "HEX ファイルのオープンエラー : {work}/gone.ihx : ファイルがありません"
                                       << "" << QStringList{"--format", "ihex"} << "";
    // --data names the data file under any name, and a named one must be there.
    QTest::newRow("--data of another name")
        << "blink-at90s8515.hex"
        << "p.hex"
        << "blink-at90s8515.eep"
        << "eeprom.data"
        << "AT90S8515" << 0 << ok << "blink-at90s8515" << QStringList{"--data", "eeprom.data"} << "";
    // q.eep, the file that would be paired with q.hex by name, holds a different EEPROM image. The
    // chip must end up with the blink image, which shows that --data wins over the neighbour.
    QTest::newRow("--data before the pair")
        << "blink-at90s8515.hex"
        << "q.hex"
        << "big-at90s8515.eep"
        << "q.eep"
        << "AT90S8515" << 0 << ok << "blink-at90s8515" << QStringList{"--data", "{fixtures}blink-at90s8515.eep"} << "";
    // A data file that is merely absent beside the code file is tolerated, but one named by --data
    // is not: the run ends with status 3 and nothing is sent.
    QTest::newRow("--data missing") << "blink-at90s8515.hex"
                                    << "r.hex"
                                    << ""
                                    << ""
                                    << "AT90S8515" << 3
                                    << "EEP  ファイルのオープンエラー : {work}/none.eep : ファイルがありません"
                                    << "" << QStringList{"--data", "none.eep"} << "";
}

void TestCliFiles::program()
{
    QFETCH(QString, code);
    QFETCH(QString, codeName);
    QFETCH(QString, data);
    QFETCH(QString, dataName);
    QFETCH(QString, device);
    QFETCH(int, exitStatus);
    QFETCH(QString, text);
    QFETCH(QString, chipFrom);
    QFETCH(QStringList, options);
    QFETCH(QString, input);

    CliRig rig;
    // The folder has to exist before place() runs, because mkfifo() does not create missing parent
    // folders.
    QVERIFY(QDir().mkpath(rig.path(QStringLiteral("work"))));
    place(rig, code, codeName);
    place(rig, data, dataName);
    const QString state = rig.path(QStringLiteral("chip.json"));
    // Declared outside the block because the tap that recorded these bytes is gone by the time
    // they are checked.
    QByteArray sent;
    {
        // The block ends the simulator before the state file is read further down, since the state
        // holds the chip's final contents only once the simulator has ended.
        SimProcess writer(simProgram(), {"--instant", "--device", device, "--state", state});
        QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));
        // The tap sits between the command and the simulator. The command is given the tap's
        // terminal as its port, so every byte it sends is recorded on the way to the writer.
        LineTap tap(writer.terminalPath());
        QVERIFY(!tap.hostTerminal().isEmpty());
        // "-" must reach the command unchanged; with the work folder in front it would be an
        // ordinary path.
        const QString file = codeName == QLatin1String("-") ? codeName : rig.path(QStringLiteral("work/") + codeName);
        options.replaceInStrings(QStringLiteral("{fixtures}"), kFixtures);
        const CliRun run =
            rig.runWithInput(QStringList{"program", file, "--port", tap.hostTerminal(), "--device", device} + options,
                             input.isEmpty() ? QByteArray() : contentsOf(kFixtures + input));
        QVERIFY2(run.exitCode == exitStatus, run.describe());
        // The rig's folder is known only once the rig exists, after the table was filled, so the
        // path is put into the expected text here.
        const QString shown = QString(text).replace(QStringLiteral("{work}"), rig.path(QStringLiteral("work")));
        QVERIFY2(run.errText().contains(shown), run.describe());
        sent = tap.fromHost();
    }
    // An empty chipFrom marks a refusal. The exit status alone would not show that the writer was
    // left untouched, so not even one byte may have gone out. On failure the first 40 bytes are
    // shown in hex.
    if (chipFrom.isEmpty()) {
        QVERIFY2(sent.isEmpty(), sent.left(40).toHex().constData());
        return;
    }
    const ChipState chip = readChipState(state);
    // Takes the part before the colon: "blink-at90s8515:blank" gives "blink-at90s8515", and a stem
    // without a colon comes back whole. The suffix affects only the EEPROM comparison, and the
    // flash is always compared with the binary.
    const QString stem = chipFrom.section(QLatin1Char(':'), 0, 0);
    QCOMPARE(chip.flash, chipFlashOf(stem + QStringLiteral(".bin"), flashWordsOf(device)));
    const QByteArray blank(eepromBytesOf(device), '\xFF');
    QCOMPARE(chip.eeprom, chipFrom.endsWith(QLatin1String(":blank"))
                              ? blank
                              : chipEepromOf(stem + QStringLiteral(".eep.bin"), eepromBytesOf(device)));
}

// A data file that cannot be replaced keeps the code file from being
// replaced too: the pair on disk stays a pair.
void TestCliFiles::readReplacesBothFilesOrNeither()
{
    CliRig rig;
    // The old code file is a valid HEX file holding just the end record, so any rewrite with the
    // chip's contents would show in the comparison below.
    const QString code = rig.writeFile(QStringLiteral("old.hex"), ":00000001FF\r\n");
    const QString data = rig.path(QStringLiteral("work/old.eep"));
    // A directory occupies the name the data file would be written to. Unlike a read-only file, it
    // cannot be replaced by a file even when the test runs as root.
    QVERIFY(QDir().mkpath(data));
    SimProcess writer(simProgram(), {"--instant", "--device", "AT90S8515"});
    QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));

    const CliRun run = rig.run({"read", code, "--port", writer.terminalPath(), "--device", "AT90S8515"});

    QVERIFY2(run.exitCode == 3, run.describe());
    QVERIFY2(run.errText().contains(QStringLiteral("リードオンリーファイルにアクセスしました。 : %1 : ").arg(data)),
             run.describe());
    QVERIFY2(run.errText().contains(QStringLiteral("（どちらのファイルも書き換えていません）")), run.describe());
    QCOMPARE(contentsOf(code), QByteArray(":00000001FF\r\n"));
    // Also catches a stray visible file left behind by the abandoned write. The expected names are
    // in QDir's default order, sorted by name.
    QCOMPARE(QDir(rig.path(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"old.eep", "old.hex"}));
}

// Standard input is read once, before any board starts: every writer gets the whole image.
void TestCliFiles::standardInputForSeveralWriters()
{
    CliRig rig;
    // Each simulator gets its own state file, so the two chips can be checked separately.
    const QStringList states{rig.path(QStringLiteral("one.json")), rig.path(QStringLiteral("two.json"))};
    {
        SimProcess one(simProgram(), {"--instant", "--device", "AT90S8515", "--state", states.at(0)});
        SimProcess two(simProgram(), {"--instant", "--device", "AT90S8515", "--state", states.at(1)});
        QVERIFY2(!one.terminalPath().isEmpty() && !two.terminalPath().isEmpty(), qPrintable(one.diagnostics()));
        // --port is given twice and --device once for both boards. Standard input can be consumed
        // only once, so a second board that tried to read it again would find it at its end.
        const CliRun run =
            rig.runWithInput({"program", "-", "--data", kFixtures + QStringLiteral("big-at90s8515.eep"), "--port",
                              one.terminalPath(), "--port", two.terminalPath(), "--device", "AT90S8515"},
                             contentsOf(kFixtures + QStringLiteral("big-at90s8515.hex")));
        QVERIFY2(run.exitCode == 0, run.describe());
    }
    // Runs after the block has ended both simulators, so both state files are final.
    for (const QString &state : states) {
        const ChipState chip = readChipState(state);
        QCOMPARE(chip.flash, chipFlashOf(QStringLiteral("big-at90s8515.bin"), 4096));
        QCOMPARE(chip.eeprom, chipEepromOf(QStringLiteral("big-at90s8515.eep.bin"), 512));
    }
}

void TestCliFiles::readToStandardOutput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<bool>("hexOut");        // stdout is the flash as Intel HEX
    QTest::addColumn<QStringList>("files");  // what the work folder holds afterwards

    // With no --data the EEPROM must not be written anywhere, so the work folder has to stay
    // empty.
    QTest::newRow("flash only") << QStringList() << 0 << true << QStringList();
    QTest::newRow("EEPROM by --data") << QStringList{"--data", "back.eep"} << 0 << true << QStringList{"back.eep"};
    // JSON and the HEX image cannot both go to stdout, so this is refused as a usage error with
    // status 2 and no image.
    QTest::newRow("--json would share stdout") << QStringList{"--json"} << 2 << false << QStringList();
    // The folder.eep directory stands where the data file should go. The flash must not reach
    // stdout either, so the unwritable data file has to be noticed before any image is output.
    QTest::newRow("--data not writable") << QStringList{"--data", "folder.eep"} << 3 << false
                                         << QStringList{"folder.eep"};
}

// read - as avrdude's -U flash:r:-:i: the flash on stdout, the EEPROM only where --data says.
void TestCliFiles::readToStandardOutput()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitStatus);
    QFETCH(bool, hexOut);
    QFETCH(QStringList, files);
    CliRig rig;
    const QString state = rig.path(QStringLiteral("chip.json"));
    SimProcess writer(simProgram(), {"--instant", "--device", "AT90S8515", "--state", state});
    QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));
    const QStringList on{"--port", writer.terminalPath(), "--device", "AT90S8515"};
    // The fixture is used in place, so the .eep of the same stem beside it is programmed too. The
    // back.eep row relies on that when it compares the EEPROM.
    const CliRun program = rig.run(QStringList{"program", kFixtures + QStringLiteral("big-at90s8515.hex")} + on);
    QVERIFY2(program.exitCode == 0, program.describe());
    // The row's list of expected files doubles as its setup: naming folder.eep there makes the
    // directory before the read.
    if (files.contains(QStringLiteral("folder.eep")))
        QVERIFY(QDir().mkpath(rig.path(QStringLiteral("work/folder.eep"))));

    // The same simulator is still running, so the read sees what the program run has just left in
    // the chip.
    const CliRun read = rig.run(QStringList{"read", "-"} + on + options);

    QVERIFY2(read.exitCode == exitStatus, read.describe());
    QCOMPARE(QDir(rig.path(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
    // Every Intel HEX record begins with a colon, so output that starts with one would mean the
    // image was sent despite the failure.
    if (!hexOut) {
        QVERIFY2(!read.out.startsWith(':'), read.out.left(80).constData());
        return;
    }
    // The captured output is saved beside the work folder, not in it, so that flashImageOf() can
    // parse it as a file.
    const QString out = rig.writeFile(QStringLiteral("../out.hex"), read.out);
    QCOMPARE(flashImageOf(out, 4096), chipFlashOf(QStringLiteral("big-at90s8515.bin"), 4096));
    // The end record must be the very last thing on stdout. A message printed after it would spoil
    // the output for a program reading the pipe.
    QVERIFY(read.out.endsWith(":00000001FF\r\n"));
    if (files.contains(QStringLiteral("back.eep")))
        QCOMPARE(eepromImageOf(rig.path(QStringLiteral("work/back.eep")), 512),
                 chipEepromOf(QStringLiteral("big-at90s8515.eep.bin"), 512));
}

// The guiless main creates a QCoreApplication, so the tests need no display. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCliFiles)
#include "tst_clifiles.moc"
