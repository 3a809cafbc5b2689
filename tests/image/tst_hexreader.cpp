// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/hexreader.h"
#include "image/regularfile.h"
#include "tests/support/hexrecords.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace zentrik;
using Status = HexReadResult::Status;

namespace {

// Feeds Intel HEX text to the flash and EEPROM readers and checks the status, the message and
// every byte of both images. Small helpers build the records, and the good and bad lambdas in
// records_data() turn them into rows. For each row records() writes the contents to a file, reads
// it into one image that already holds a marker, and compares with the marker state plus the
// listed patches. A failed read must change nothing, even when valid records come before the
// fault. A second pair of functions covers paths that cannot be read as files.
QByteArray record(int offset, int type, const QByteArray &data)
{
    return test::hexRecord(offset, type, data);
}

QByteArray data(int offset, const char *hex)
{
    return test::hexData(offset, hex);
}

// A type 04 record gives the upper 16 bits of the addresses that follow: "0081" makes the base
// 0x810000. The offset goes into the record's own address field, which should have no effect.
QByteArray linear(int offset, const char *base)
{
    return record(offset, 0x04, QByteArray::fromHex(base));
}

// A type 02 record gives a base in units of 16 bytes: "0010" makes it 0x100.
QByteArray segment(int offset, const char *base)
{
    return record(offset, 0x02, QByteArray::fromHex(base));
}

const QByteArray kEnd = test::kHexEnd;

// "0011=ABCD" puts AB at index 0x11 and CD at 0x12.
QByteArray patched(QByteArray image, const QStringList &patches)
{
    for (const QString &patch : patches) {
        const QStringList parts = patch.split(QLatin1Char('='));
        const QByteArray bytes = QByteArray::fromHex(parts.at(1).toLatin1());
        // Replaces as many bytes as it inserts, so the image keeps its size. Patches are in image
        // order, which for flash is not the order in the file.
        image.replace(parts.at(0).toInt(nullptr, 16), bytes.size(), bytes);
    }
    return image;
}

// What the image held before the read: the reader adds to it, and must
// leave it exactly so when the file is bad.
ProgramState stateWithMarker()
{
    ProgramState state;
    // The marker lies away from the addresses written by the good rows, so it has to survive a
    // successful read too.
    state.flashImage.replace(0x200, 4, QByteArray::fromHex("DEADBEEF"));
    state.eepromImage.replace(0x200, 4, QByteArray::fromHex("DEADBEEF"));
    return state;
}

}

class HexReaderTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole test object and removed with it. The data functions need it as well,
    // because the expected messages contain the path.
    QTemporaryDir m_dir;

    QString file(const QByteArray &contents)
    {
        // The rows share one file name, which must be the same as in records_data() for the
        // messages to match.
        const QString path = m_dir.filePath(QStringLiteral("test.hex"));
        QFile f(path);
        // Each row replaces the contents of the one before. A failure ends the program, because
        // QVERIFY returns without a value and cannot be used in a function that returns a path.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contents) != contents.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void records_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("patches");  // on top of the marker, when loaded

        // Every failure names the file.
        const QString path = m_dir.filePath(QStringLiteral("test.hex"));
        const QString hexError = QStringLiteral("HEX ファイルのオープンエラー : %1 : ").arg(path);
        // The two blanks after EEP are part of the expected text.
        const QString eepError = QStringLiteral("EEP  ファイルのオープンエラー : %1 : ").arg(path);
        const int loaded = int(Status::Loaded);
        const int badRecord = int(Status::BadRecord);
        const int outside = int(Status::OutsideImage);
        // A good row expects an empty message, so a read that loads but still reports something
        // fails.
        auto good = [&](const char *name, bool flash, const QByteArray &contents, const QStringList &patches) {
            QTest::newRow(name) << flash << contents << loaded << QString() << patches;
        };
        // A bad row has no patches, so records() expects the image exactly as it was before the
        // read.
        auto bad = [&](const char *name, bool flash, const QByteArray &contents, int status, const QString &message) {
            QTest::newRow(name) << flash << contents << status << (flash ? hexError : eepError) + message
                                << QStringList();
        };

        // HEX files hold a flash word low byte first and the image holds it high byte first: 0C 94
        // in the file becomes 94 0C.
        good("flash swaps each word", true, data(0, "0C942A00") + kEnd, {"0000=940C002A"});
        good("eeprom keeps the order", false, data(0, "0C942A00") + kEnd, {"0000=0C942A00"});
        // The swap works on single addresses, not on pairs within a record: file address 1 goes to
        // index 0 and address 2 to index 3, while indices 1 and 2 keep their contents.
        good("odd flash address", true, data(1, "AB") + data(2, "CD") + kEnd, {"0000=AB", "0003=CD"});
        good("record from objcopy", true, ":0A00900099278DB30895F894FFCF6F\r\n" + kEnd, {"0090=2799B38D950894F8CFFF"});
        good("lowercase digits", true, data(0x10, "3AC5").toLower() + kEnd.toLower(), {"0010=C53A"});
        good("LF line ends", false, QByteArray(data(0, "11") + data(1, "22") + kEnd).replace("\r\n", "\n"),
             {"0000=1122"});
        good("no line end at the end", false, data(0, "11") + data(1, "22").trimmed(), {"0000=1122"});
        good("blank lines and trailing blanks", false,
             "\r\n" + data(0, "11").trimmed() + " \t \r\n\r\n   \n" + data(1, "22").trimmed() + "  \n", {"0000=1122"});
        // An end record does not stop the reading, so the data after it is loaded too.
        good("end record in the middle", false, data(0, "11") + kEnd + data(1, "22") + kEnd, {"0000=1122"});
        good("no end record", false, data(0, "11"), {"0000=11"});
        // One end record is enough for a valid file that stores nothing. A file without any record
        // is an error, as the "empty file" row shows.
        good("end record alone: blank on purpose", true, kEnd, {});
        // The mark is accepted only at the very start of the file; a row below refuses it further
        // in.
        good("UTF-8 byte-order mark", false, "\xEF\xBB\xBF" + data(0, "11") + kEnd, {"0000=11"});
        good("CR-only line ends", true, QByteArray(data(0, "1122") + kEnd).replace("\r\n", "\r"), {"0000=2211"});
        // These marks are accepted only after an end record and with nothing behind them. The bad
        // rows have one alone, one before the end record and one followed by text.
        good("DOS end-of-file marks after the end record", false, data(0, "11") + kEnd + "\x1A\x1A", {"0000=11"});
        good("DOS end-of-file mark on the end record's line", false, data(0, "11") + ":00000001FF\x1A", {"0000=11"});
        // For the EEPROM reader 0x810000 counts as index 0, so 0x810010 is index 0x10. The flash
        // reader refuses the same base.
        good("EEPROM at the toolchain's address 0x810000", false,
             record(0, 0x04, QByteArray::fromHex("0081")) + data(0x10, "1122") + kEnd, {"0010=1122"});
        // Index 0x800 still belongs to the image, which is therefore one byte longer than 2 KiB.
        good("last eeprom index at 0x810800", false,
             record(0, 0x04, QByteArray::fromHex("0081")) + data(0x0800, "AB") + kEnd, {"0800=AB"});
        good("length 0 stores nothing", true, data(0x10, "") + kEnd, {});
        // Records of type 03 and 05 carry a start address for execution. Taking one for a base
        // would move the byte away from 0x20.
        good("start addresses do not move data", false,
             record(0, 0x03, QByteArray::fromHex("12345678")) + record(0, 0x05, QByteArray::fromHex("00001000"))
                 + data(0x20, "11") + kEnd,
             {"0020=11"});
        good("undefined record type ignored", false, record(0x30, 0x06, "\x11") + data(0x20, "22"), {"0020=22"});
        // The base is 0x0100 * 16 = 0x1000, so the data goes to 0x1010, with its two bytes
        // swapped.
        good("02 segment base", true, record(0, 0x02, QByteArray::fromHex("0100")) + data(0x10, "1122") + kEnd,
             {"1010=2211"});
        good("04 linear base 0", false, record(0, 0x04, QByteArray::fromHex("0000")) + data(0x40, "11") + kEnd,
             {"0040=11"});
        // The first byte goes to 0x0010 * 16 = 0x100. The end record sets the base back to 0, so
        // the second byte goes to index 0.
        good("end record resets the base", false,
             record(0, 0x02, QByteArray::fromHex("0010")) + data(0, "11") + kEnd + data(0, "22") + kEnd,
             {"0000=22", "0100=11"});
        // 0xFFFF is the low-address partner's odd neighbour, so the swap puts its byte at FFFE,
        // inside the image.
        good("last flash address", true, data(0xFFFF, "AB") + kEnd, {"FFFE=AB"});
        good("last eeprom index", false, data(0x0800, "AB") + kEnd, {"0800=AB"});
        // The readers receive only an image and a path, so the limit is the size of the image and
        // not that of a device.
        good("eeprom file of twice the device size", false, data(0x70, "00112233445566778899AABBCCDDEEFF") + kEnd,
             {"0070=00112233445566778899AABBCCDDEEFF"});

        // Records other HEX readers are known to get wrong.
        good("address field of an end record ignored", false, data(0x10, "11") + ":00123401B9\r\n" + data(0x11, "22"),
             {"0010=1122"});
        // The base 0x100 plus the data offset 0x20 gives 0x120. Adding the 0x0400 of the base
        // record would give 0x520.
        good("address field of an 02 record ignored", false, segment(0x0400, "0010") + data(0x20, "33"), {"0120=33"});
        good("address field of an 04 record ignored", false, linear(0x0400, "0000") + data(0x20, "44"), {"0020=44"});
        // The second record starts at 0x32, so it replaces 03 and 04 and adds one byte after them.
        good("overlapping records: the later wins", false, data(0x30, "01020304") + data(0x32, "AABBCC"),
             {"0030=0102AABBCC"});
        good("start address between base and data keeps the base", false,
             segment(0, "0010") + record(0, 0x03, QByteArray::fromHex("00000000"))
                 + record(0, 0x05, QByteArray::fromHex("00000400")) + data(0, "55"),
             {"0100=55"});

        bad("empty file", true, QByteArray(), badRecord, QStringLiteral("レコードがひとつもありません"));
        bad("blank lines only", false, "\r\n  \r\n\n", badRecord, QStringLiteral("レコードがひとつもありません"));
        // The mark is accepted only behind an end record, so here it counts as a line with a wrong
        // beginning.
        bad("DOS end-of-file mark alone", false, "\x1A", badRecord,
            QStringLiteral("1 行目 行が \":\" で始まっていません"));
        // The mark stands directly before the colon of the end record, so the second line no
        // longer starts with ":".
        bad("DOS end-of-file mark before the end record", true, data(0, "11") + "\x1A" + kEnd, badRecord,
            QStringLiteral("2 行目 行が \":\" で始まっていません"));
        bad("text after a DOS end-of-file mark", false, data(0, "11") + kEnd + "\x1A\r\nnotes", badRecord,
            QStringLiteral("3 行目 行が \":\" で始まっていません"));
        bad("byte-order mark inside", false, data(0, "11") + "\xEF\xBB\xBF" + kEnd, badRecord,
            QStringLiteral("2 行目 行が \":\" で始まっていません"));
        bad("flash at the toolchain's EEPROM address", true,
            record(0, 0x04, QByteArray::fromHex("0081")) + data(0, "11") + kEnd, outside,
            QStringLiteral("2 行目 アドレス 810000 はメモリの範囲外です"));
        // AB still fits at index 0x800 and CD does not. The message gives the address of the first
        // byte outside, 0x810801, and not that of the record.
        bad("past the eeprom image at 0x810801", false,
            record(0, 0x04, QByteArray::fromHex("0081")) + data(0x0800, "ABCD") + kEnd, outside,
            QStringLiteral("2 行目 アドレス 810801 はメモリの範囲外です"));
        // The bytes 01 00 01 00 22 add up to 24, so the checksum would have to be DC.
        bad("bad checksum", true, data(0, "11") + ":0100010022EE\r\n" + kEnd, badRecord,
            QStringLiteral("2 行目 チェックサムが合いません"));
        bad("bad digit", false, data(0, "11") + ":01000100G2DC\r\n", badRecord,
            QStringLiteral("2 行目 16進数でない文字があります"));
        // In UTF-8 each of these digits takes three bytes, so the line is also too long for its
        // record. The wrong characters are reported ahead of the length.
        bad("full-width digit", false, QByteArray(":01000000１１EE\r\n"), badRecord,
            QStringLiteral("1 行目 16進数でない文字があります"));
        // The four data bytes are there, but the checksum is missing.
        bad("line shorter than its length", true, ":0400000001020304\r\n", badRecord,
            QStringLiteral("1 行目 レコード長が行の長さと合いません"));
        // The added 00 leaves the sum of the bytes unchanged, so only the comparison of lengths
        // can find it.
        bad("line longer than its length", true, data(0, "1122").trimmed() + "00\r\n", badRecord,
            QStringLiteral("1 行目 レコード長が行の長さと合いません"));
        // Even a record without data needs five bytes: the length, two for the address, the type
        // and the checksum.
        bad("too short for a record", false, ":00\r\n", badRecord,
            QStringLiteral("1 行目 レコード長が行の長さと合いません"));
        bad("no start mark", true, data(0, "11") + "0100010022DC\r\n", badRecord,
            QStringLiteral("2 行目 行が \":\" で始まっていません"));
        bad("leading blank", false, " " + data(0, "11"), badRecord,
            QStringLiteral("1 行目 行が \":\" で始まっていません"));
        bad("02 of length 3", true, record(0, 0x02, QByteArray::fromHex("010000")) + data(0, "11"), badRecord,
            QStringLiteral("1 行目 拡張アドレスレコードの長さが 2 ではありません"));
        bad("04 of length 1", false, data(0, "11") + record(0, 0x04, "\x01"), badRecord,
            QStringLiteral("2 行目 拡張アドレスレコードの長さが 2 ではありません"));
        bad("04 base past the flash image", true,
            data(0, "11") + record(0, 0x04, QByteArray::fromHex("0001")) + data(0, "11") + kEnd, outside,
            QStringLiteral("3 行目 アドレス 10000 はメモリの範囲外です"));
        // The 32 bytes start at FFF0, so the first 16 fit and the 17th falls on 0x10000. It must
        // be refused and not wrap round to address 0.
        bad("record running past 64 KiB", true,
            data(0xFFF0, "00112233445566778899AABBCCDDEEFF"
                         "00112233445566778899AABBCCDDEEFF"),
            outside, QStringLiteral("1 行目 アドレス 10000 はメモリの範囲外です"));
        // The base 0x10 plus FFF8 is 0x10008. The sum is not cut to 16 bits, which would put the
        // data at index 8.
        bad("record running past a segment", true,
            record(0, 0x02, QByteArray::fromHex("0001")) + data(0xFFF8, "0011223344556677"), outside,
            QStringLiteral("2 行目 アドレス 10008 はメモリの範囲外です"));
        // The first record fills 07F0 to 07FF and is fine. In the second, AB fits at 0800 and CD
        // does not. Small addresses appear with four digits in the message.
        bad("data past the eeprom image", false, data(0x07F0, "00112233445566778899AABBCCDDEEFF") + data(0x0800, "ABCD"),
            outside, QStringLiteral("2 行目 アドレス 0801 はメモリの範囲外です"));
        bad("04 of length 0", false, linear(0, ""), badRecord,
            QStringLiteral("1 行目 拡張アドレスレコードの長さが 2 ではありません"));
        bad("02 of length 4", false, segment(0, "00000000") + data(0, "66"), badRecord,
            QStringLiteral("1 行目 拡張アドレスレコードの長さが 2 ではありません"));
        // A base that does not fit 32 signed bits once shifted used to wrap to
        // a negative address and write before the image.
        bad("04 base 8000", false, linear(0, "8000") + data(0, "AA") + kEnd, outside,
            QStringLiteral("2 行目 アドレス 80000000 はメモリの範囲外です"));
        bad("04 base 8000 into flash", true, linear(0, "8000") + data(0, "AA"), outside,
            QStringLiteral("2 行目 アドレス 80000000 はメモリの範囲外です"));
        // The record starts at the largest signed 32-bit value, and its second byte lies one
        // beyond that.
        bad("04 base 7FFF at the top of its segment", false, linear(0, "7FFF") + data(0xFFFF, "AABB") + kEnd, outside,
            QStringLiteral("2 行目 アドレス 7FFFFFFF はメモリの範囲外です"));
        bad("04 base FFFF", false, linear(0, "FFFF") + data(0xFFF0, "AA") + kEnd, outside,
            QStringLiteral("2 行目 アドレス FFFFFFF0 はメモリの範囲外です"));
        // Only the base 0081 is taken as EEPROM. This row and the next try the bases just below
        // and just above it.
        bad("04 base 0080 is no EEPROM address", false, linear(0, "0080") + data(0x20, "77") + kEnd, outside,
            QStringLiteral("2 行目 アドレス 800020 はメモリの範囲外です"));
        bad("04 base 0082 is past the toolchain's EEPROM", false, linear(0, "0082") + data(0, "77") + kEnd, outside,
            QStringLiteral("2 行目 アドレス 820000 はメモリの範囲外です"));
        // The largest segment base is 0xFFFF * 16 = 0xFFFF0, far past the 2 KiB of the image.
        bad("02 base FFFF runs past the image", false, segment(0, "FFFF") + data(0, "AA"), outside,
            QStringLiteral("2 行目 アドレス FFFF0 はメモリの範囲外です"));
    }

    void records()
    {
        QFETCH(bool, flash);
        QFETCH(QByteArray, contents);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QStringList, patches);

        ProgramState state = stateWithMarker();
        // Built separately by the same function, so it holds the state before the read whatever
        // the reader does.
        const ProgramState before = stateWithMarker();
        const QString path = file(contents);
        const HexReadResult result =
            flash ? readFlashHex(state.flashImage, path) : readEepromHex(state.eepromImage, path);

        QCOMPARE(int(result.status), status);
        QCOMPARE(result.message, message);
        // failed() has to agree with the status: false for Loaded and true for the others in these
        // rows.
        QCOMPARE(result.failed(), status != int(Status::Loaded));
        // Whole images are compared, so a stray byte anywhere is found. The image that was not
        // being read must match its earlier state in every row.
        QCOMPARE(state.flashImage, flash ? patched(before.flashImage, patches) : before.flashImage);
        QCOMPARE(state.eepromImage, flash ? before.eepromImage : patched(before.eepromImage, patches));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");  // after the reader's text and the file's name

        const QString fifo = m_dir.filePath(QStringLiteral("fifo.hex"));
        // mkfifo() fails when the name is already taken, so a FIFO that is there already is used
        // again.
        if (!QFileInfo::exists(fifo) && mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            qFatal("cannot make a FIFO");
        const QString loop = m_dir.filePath(QStringLiteral("loop.eep"));
        // A symbolic link that points to itself, so following it never reaches a file.
        QFile::link(loop, loop);
        // Sparse: as large as it says without taking the disk.
        const QString huge = m_dir.filePath(QStringLiteral("huge.hex"));
        QFile hugeFile(huge);
        // One byte over the limit, the smallest size that has to be refused.
        if (!hugeFile.open(QIODevice::WriteOnly) || !hugeFile.resize(kMaxReadBytes + 1))
            qFatal("cannot make a large file");

        // An empty path has a status of its own and no message, which the empty reason column
        // stands for.
        QTest::newRow("no file name") << QString() << int(Status::NoFileName) << QString();
        QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("absent.hex")) << int(Status::OpenFailed)
                                      << QStringLiteral("ファイルがありません");
        QTest::newRow("a directory") << m_dir.path() << int(Status::OpenFailed)
                                     << QStringLiteral("通常のファイルではありません");
        // Opened, a FIFO waits for a writer and /dev/zero never ends.
        QTest::newRow("a FIFO") << fifo << int(Status::OpenFailed) << QStringLiteral("通常のファイルではありません");
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << int(Status::OpenFailed)
                                   << QStringLiteral("通常のファイルではありません");
        // The reason stops at the bracket because the rest is not fixed here, which is why the
        // test compares only the beginning of the message.
        QTest::newRow("a link loop") << loop << int(Status::OpenFailed) << QStringLiteral("読み込めません（");
        QTest::newRow("over 64 MiB") << huge << int(Status::OpenFailed)
                                     << QStringLiteral("ファイルが大きすぎます（64 MiB を超えています）");
    }

    void unreadableFiles()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, reason);
        ProgramState state = stateWithMarker();
        const ProgramState before = stateWithMarker();

        const HexReadResult flash = readFlashHex(state.flashImage, path);
        QCOMPARE(int(flash.status), status);
        // Both readers get the same path whatever its suffix, and must give the same status; their
        // messages differ only in the words at the front.
        const HexReadResult eeprom = readEepromHex(state.eepromImage, path);
        QCOMPARE(int(eeprom.status), status);
        if (reason.isEmpty()) {
            QVERIFY(flash.message.isEmpty() && eeprom.message.isEmpty());
        } else {
            QVERIFY2(flash.message.startsWith(QStringLiteral("HEX ファイルのオープンエラー : %1 : %2").arg(path, reason)),
                     qPrintable(flash.message));
            QVERIFY2(eeprom.message.startsWith(
                         QStringLiteral("EEP  ファイルのオープンエラー : %1 : %2").arg(path, reason)),
                     qPrintable(eeprom.message));
        }
        // Neither the flash nor the EEPROM read may have touched the marker or the bytes around
        // it.
        QCOMPARE(state.flashImage, before.flashImage);
        QCOMPARE(state.eepromImage, before.eepromImage);
    }
};

// A QCoreApplication is enough here, as the readers work on files and byte arrays without any
// window.
QTEST_GUILESS_MAIN(HexReaderTest)
#include "tst_hexreader.moc"
