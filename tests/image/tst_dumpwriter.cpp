// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/dumpwriter.h"
#include "tests/support/filecontents.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::contentsOf;

namespace {

// Fixes the exact bytes of the flash and EEPROM dump texts and then their saving to the work
// files. The expected texts are put together by hand from a fresh ProgramState, whose images hold
// FF throughout the part shown. Each line has an address, the contents in hexadecimal and a column
// of sixteen characters. The file tests compare with the output of the same text functions, so
// they rely on the layout tests for its correctness.
const QByteArray kDots(16, char(0xA5));  // the placeholder column of an erased line

}

class DumpWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void clearedFlashOf512Words()
    {
        const ProgramState state;
        QByteArray expected;
        // A line holds eight words and its address counts words: 64 lines make 512 words, and the
        // last one starts at 8 * 63 = 504, or 01F8.
        for (int line = 0; line < 64; ++line)
            expected += QByteArray::number(8 * line, 16).toUpper().rightJustified(4, '0')
                        + ": FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF " + kDots + "\r\n";
        const QByteArray text = flashDumpText(state.flashImage, 512);
        QCOMPARE(text, expected);
        QVERIFY(text.startsWith("0000: FFFF"));
        QVERIFY(text.endsWith("01F8: FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF " + kDots + "\r\n"));
    }

    void clearedEepromOf64Bytes()
    {
        // EEPROM addresses count bytes, sixteen to a line, so 64 bytes give four lines.
        const ProgramState state;
        const QByteArray groups = "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF ";
        QCOMPARE(eepromDumpText(state.eepromImage, 64), "0000: " + groups + kDots + "\r\n" + "0010: " + groups + kDots
                                                            + "\r\n" + "0020: " + groups + kDots + "\r\n"
                                                            + "0030: " + groups + kDots + "\r\n");
    }

    void wordsAndColumnCharacters()
    {
        ProgramState state;
        // Covers the edges of the printable range: 20 and 7E appear as they are, while 1F and 7F
        // become the placeholder.
        state.flashImage.replace(0, 6,
                                 QByteArray::fromHex("4142"
                                                     "7F20"
                                                     "7E1F"));
        // Byte 16 is the high byte of word 8, the first on the second line. 80 is no printable
        // character and gets the placeholder like FF.
        state.flashImage[16] = char(0x80);
        // Byte 1024 belongs to word 512, the first one past the device. X is no hexadecimal digit,
        // so finding it in the text would mean that this part was shown.
        state.flashImage[1024] = 'X';  // above the 512-word device part
        const QByteArray dot(1, char(0xA5));
        // A flash line is 64 bytes long: 6 for the address, 8 * 5 for the words, 16 for the column
        // and 2 for the line end.
        QCOMPARE(flashDumpText(state.flashImage, 512).first(2 * 64),
                 "0000: 4142 7F20 7E1F FFFF FFFF FFFF FFFF FFFF AB" + dot + " ~" + kDots.first(11) + "\r\n"
                     + "0008: 80FF FFFF FFFF FFFF FFFF FFFF FFFF FFFF " + kDots + "\r\n");
        QVERIFY(!flashDumpText(state.flashImage, 512).contains('X'));

        state.eepromImage.replace(0, 4, QByteArray::fromHex("41207F3A"));
        // An EEPROM line is 72 bytes long, as its sixteen bytes take 16 * 3 = 48.
        QCOMPARE(eepromDumpText(state.eepromImage, 64).first(72),
                 "0000: 41 20 7F 3A FF FF FF FF FF FF FF FF FF FF FF FF A " + dot + ":" + kDots.first(12) + "\r\n");
    }

    void noDeviceGivesEmptyText()
    {
        const ProgramState state;
        QVERIFY(flashDumpText(state.flashImage, 0).isEmpty());
        QVERIFY(eepromDumpText(state.eepromImage, 0).isEmpty());
        // A size beyond the image is limited: 4096 lines of 8 words are 32768 words, and 128 lines
        // of 16 bytes are 2048 bytes.
        QCOMPARE(flashDumpText(state.flashImage, 100000).count('\n'), 4096);
        QCOMPARE(eepromDumpText(state.eepromImage, 100000).count('\n'), 128);
    }

    void writesTheWorkFiles()
    {
        QTemporaryDir dir;
        ProgramState state;
        state.workDir = dir.path() + QLatin1Char('/');
        // Makes the dump differ from that of a cleared image.
        state.flashImage[3] = 'Z';
        QVERIFY(writeFlashDump(state, {1024, 128}).ok());
        QVERIFY(writeEepromDump(state, {1024, 128}).ok());
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("avrhex.txt"))), flashDumpText(state.flashImage, 1024));
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("avreep.txt"))), eepromDumpText(state.eepromImage, 128));

        // Deselecting the device empties the dumps rather than leaving stale ones.
        QVERIFY(writeFlashDump(state, MemorySizes{}).ok());
        QVERIFY(writeEepromDump(state, MemorySizes{}).ok());
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("avrhex.txt"))), QByteArray());
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("avreep.txt"))), QByteArray());
    }

    void failureIsReported()
    {
        QTemporaryDir dir;
        ProgramState state;
        // The folder is never created, so the dump file cannot be opened for writing.
        state.workDir = dir.filePath(QStringLiteral("gone/"));
        const SaveResult result = writeFlashDump(state, {512, 0});
        QVERIFY(!result.ok());
        QVERIFY(!result.detail.isEmpty());
        const QString message = dumpSaveMessage(state.flashDumpPath(), result);
        QVERIFY(message.startsWith(QStringLiteral("ダンプファイル ") + state.flashDumpPath()));
        QVERIFY(message.contains(result.detail));
    }
};

QTEST_GUILESS_MAIN(DumpWriterTest)
#include "tst_dumpwriter.moc"
