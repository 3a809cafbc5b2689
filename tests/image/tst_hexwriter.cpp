// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/hexreader.h"
#include "image/hexwriter.h"
#include "image/memoryimage.h"
#include "tests/support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::contentsOf;
using Status = SaveResult::Status;

namespace {

// Checks the HEX writer at three levels: the checksum of one record, the text built from an
// in-memory image, and files saved to disk. The text tests compare against records written out by
// hand, while the round trip reads a saved pair back through the HEX readers and compares whole
// images. The failure tests prepare a temporary folder in which saving must fail, then check the
// status, the old contents and the files left. The helper here prepares those files and aborts the
// run if it cannot, so a broken setup is never taken for a writer result.
void writeContents(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}

const QByteArray kEnd = ":00000001FF\r\n";
// Sixteen erased bytes as hex digits, the data field of one full record.
const QByteArray kErasedData(32, 'F');

}

class HexWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("checksum");
        // Thirty digits are 15 zero bytes; with the one data byte in each literal they fill a
        // 16-byte record.
        const QString zeros(30, QLatin1Char('0'));
        QTest::newRow("all zero") << QStringLiteral(":1000000000") + zeros << QStringLiteral("F0");
        // 0x10 + 0xEF = 0xFF, and the two's complement of that is 0x01.
        QTest::newRow("sum 255") << QStringLiteral(":10000000EF") + zeros << QStringLiteral("01");
        // 0x10 + 0xF0 = 0x100, whose low byte is 0. The checksum must come out as two digits "00",
        // not as "100".
        QTest::newRow("sum 256") << QStringLiteral(":10000000F0") + zeros << QStringLiteral("00");
        QTest::newRow("objcopy record") << QStringLiteral(":0A00900099278DB30895F894FFCF") << QStringLiteral("6F");
        QTest::newRow("end record") << QStringLiteral(":00000001") << QStringLiteral("FF");
    }

    void checksum()
    {
        QFETCH(QString, record);
        QFETCH(QString, checksum);
        // Taken before the call, because appendChecksum changes record in place.
        const QString expected = record + checksum;
        appendChecksum(record);
        QCOMPARE(record, expected);
    }

    void clearedFlashOf512Words()
    {
        // 512 words are 1024 bytes, so 64 data records of 16 bytes and the end record. Splitting
        // at the line feed leaves the carriage return on each record, hence the "\r" in the
        // expected lines.
        const QList<QByteArray> lines = flashHexText(ProgramState().flashImage, 512).split('\n');
        QCOMPARE(lines.size(), 66);  // 65 records, then nothing after the last CR LF
        QCOMPARE(lines.first(), ":10000000" + kErasedData + "00\r");
        QCOMPARE(lines.at(1), ":10001000" + kErasedData + "F0\r");
        // The last data record starts at 1024 - 16 = 0x3F0. Sixteen 0xFF bytes add up to 0xFF0, so
        // with 0x10 + 0x03 + 0xF0 the low byte is 0xF3 and the checksum 0x0D.
        QCOMPARE(lines.at(63), ":1003F000" + kErasedData + "0D\r");
        QCOMPARE(lines.at(64), ":00000001FF\r");
        QVERIFY(lines.last().isEmpty());
    }

    void flashGoesBackToFileOrder()
    {
        ProgramState state;
        // The image keeps the high byte of a word first, the file the low byte: words 940C 002A
        // must come out as 0C 94 2A 00.
        state.flashImage.replace(0, 4, QByteArray::fromHex("940C002A"));
        QVERIFY(flashHexText(state.flashImage, 512).startsWith(":100000000C942A00FFFF"));
    }

    void eepromWritesTheDevicePartOnly()
    {
        ProgramState state;
        state.eepromImage.replace(0, 2, QByteArray::fromHex("1234"));
        // Above the 64-byte device part: must not reach the file.
        state.eepromImage.replace(64, 64, QByteArray(64, '\0'));
        // Four records of 16 bytes cover the 64-byte part. EEPROM bytes keep their order, so 12 34
        // is not swapped as flash would be. The first sum is 0x10 + 0x12 + 0x34 + 14 * 0xFF, low
        // byte 0x48, giving B8.
        const QByteArray expected = ":100000001234" + QByteArray(28, 'F')
                                    + "B8\r\n"
                                      ":10001000"
                                    + kErasedData
                                    + "F0\r\n"
                                      ":10002000"
                                    + kErasedData
                                    + "E0\r\n"
                                      ":10003000"
                                    + kErasedData + "D0\r\n" + kEnd;
        QCOMPARE(eepromHexText(state.eepromImage, 64), expected);
    }

    void noDeviceWritesOnlyTheEndRecord()
    {
        const ProgramState state;
        QCOMPARE(flashHexText(state.flashImage, 0), kEnd);
        QCOMPARE(eepromHexText(state.eepromImage, 0), kEnd);
    }

    void sizesAreBoundByTheImage()
    {
        const ProgramState state;
        // A size larger than the image is cut down to it: 4096 records of 16 bytes reach the end
        // of a 16-bit address range. The extra line is the end record.
        QCOMPARE(flashHexText(state.flashImage, 100000).count('\n'), 4096 + 1);
        QCOMPARE(eepromHexText(state.eepromImage, 100000).count('\n'), 128 + 1);
        // A negative size counts as zero and still gives a valid file with its end record.
        QCOMPARE(flashHexText(state.flashImage, -8), kEnd);
    }

    void saveAndReloadRoundTrips()
    {
        QTemporaryDir dir;
        ProgramState state;
        const MemorySizes sizes{4096, 512};
        // i * 7 alone repeats after 256 bytes; adding i / 256 makes each block differ, so data
        // that lands in the wrong block shows up in the comparison.
        for (int i = 0; i < 2 * 4096; ++i)
            state.flashImage[i] = char(i * 7 + i / 256);
        for (int i = 0; i < 512; ++i)
            state.eepromImage[i] = char(255 - i);
        const QString code = dir.filePath(QStringLiteral("round.hex"));
        const QString data = dir.filePath(QStringLiteral("round.eep"));
        QVERIFY(writeFlashHex(state, sizes, code).ok());
        QVERIFY(writeEepromHex(state, sizes, data).ok());
        // The file must hold the very bytes of the text, CR LF included.
        QCOMPARE(contentsOf(code), flashHexText(state.flashImage, 4096));

        ProgramState again;
        QVERIFY(!readFlashHex(again.flashImage, code).failed());
        QVERIFY(!readEepromHex(again.eepromImage, data).failed());
        // The whole images are compared, so the reader must also leave the part beyond the saved
        // sizes as a fresh ProgramState has it.
        QCOMPARE(again.flashImage, state.flashImage);
        QCOMPARE(again.eepromImage, state.eepromImage);
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("filesLeft");  // no temporary file may stay behind
        const QStringList old{QStringLiteral("code.hex")};
        QTest::newRow("read-only file") << QStringLiteral("read-only file") << int(Status::AccessRefused) << old;
        QTest::newRow("read-only directory")
            << QStringLiteral("read-only directory") << int(Status::AccessRefused) << old;
        // No file is expected here, as the listing below leaves out directories and code.hex is
        // one.
        QTest::newRow("path is a directory")
            << QStringLiteral("directory") << int(Status::AccessRefused) << QStringList();
        QTest::newRow("missing directory") << QStringLiteral("missing directory") << int(Status::Failed) << QStringList();
        QTest::newRow("empty name") << QStringLiteral("empty") << int(Status::Failed) << QStringList();
    }

    void saveFailures()
    {
        QFETCH(QString, setup);
        QFETCH(int, status);
        QFETCH(QStringList, filesLeft);
        QTemporaryDir dir;
        const QByteArray old = "old contents\r\n";
        QString path = dir.filePath(QStringLiteral("code.hex"));
        QString guarded;  // the file that must keep its old contents
        if (setup == QLatin1String("read-only file")) {
            guarded = path;
            writeContents(path, old);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
            // Some accounts, such as root, ignore the permission bits. The save would then
            // succeed, so the row is skipped instead of failing.
            if (QFileInfo(path).isWritable())
                QSKIP("this user may write read-only files");
        } else if (setup == QLatin1String("read-only directory")) {
            guarded = path;
            writeContents(path, old);
            // Without write permission no new file can be created in the directory, while the old
            // one can still be read for the comparison.
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(dir.path()).isWritable())
                QSKIP("this user may write read-only directories");
        } else if (setup == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("code.hex")));
            // A file inside the directory shows that the save neither replaced nor emptied it.
            guarded = dir.filePath(QStringLiteral("code.hex/inside"));
            writeContents(guarded, old);
        } else if (setup == QLatin1String("missing directory")) {
            path = dir.filePath(QStringLiteral("missing/code.hex"));
        } else {
            path.clear();
        }

        ProgramState state;
        const SaveResult result = writeFlashHex(state, {512, 0}, path);
        // Write permission is given back before the checks, since a failing check returns at once
        // and QTemporaryDir could not remove the contents of a read-only directory.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(int(result.status), status);
        QVERIFY(!result.ok());
        if (!guarded.isEmpty())
            QCOMPARE(contentsOf(guarded), old);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesLeft);
    }

    void failureTexts()
    {
        QCOMPARE(hexSaveTitle(), QStringLiteral("ファイル保存"));
        QCOMPARE(hexSaveMessage(Status::AccessRefused), QStringLiteral("リードオンリーファイルにアクセスしました。"));
        QCOMPARE(hexSaveMessage(Status::Failed), QStringLiteral("ファイル保存できませんでした。"));
    }
};

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(HexWriterTest)
#include "tst_hexwriter.moc"
