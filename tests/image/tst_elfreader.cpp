// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/elfreader.h"
#include "image/imagefilenames.h"
#include "tests/support/filecontents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::contentsOf;
using Status = ElfReadResult::Status;

namespace {

// Checks that the ELF readers refuse unusable input with the right status and message and leave
// both memory images as they were. Most rows start from one good AVR program, which is cut short
// or has a single header field overwritten by patched(). The test writes those bytes to a
// temporary file and gives it to the flash reader and then to the EEPROM reader. Further tests
// cover paths that are not regular files and the check of the file name suffix.
QByteArray fixture(const char *name)
{
    return contentsOf(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + QLatin1String(name));
}

// The AT90S2313 fixture with a little-endian field changed, as a damaged
// file would have it. Its layout (avr-readelf -lS): the ELF header, then three
// program headers of 32 bytes from offset 52; .text loads at 0, .eeprom at 0x810000.
QByteArray patched(qsizetype offset, quint32 value, int width)
{
    QByteArray bytes = fixture("blink-at90s2313.elf");
    // Writes the low byte first: 40 with width 2 becomes 28 00.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char(value >> (8 * i));
    return bytes;
}

// The machine and the type are 16-bit fields of the ELF header, so the rows patch them with width
// 2. The physical address in a program header has 32 bits and takes width 4.
constexpr qsizetype kMachine = 18;
constexpr qsizetype kType = 16;
constexpr qsizetype kProgramHeaders = 52;
constexpr qsizetype kPhysicalAddress = 12;  // within a program header
constexpr qsizetype kProgramHeaderSize = 32;

}

class ElfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();
    void filesThatAreNotReadAreNamed_data();
    void filesThatAreNotReadAreNamed();
    void suffixIsElfInAnyCase();
};

void ElfReaderTest::damagedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("fault");

    const QByteArray good = fixture("blink-at90s2313.elf");
    QTest::newRow("Intel HEX named .elf")
        << fixture("blink-at90s2313.hex") << Status::NotElf << QStringLiteral("ELF ファイルではありません");
    QTest::newRow("empty") << QByteArray() << Status::NotElf << QStringLiteral("ELF ファイルではありません");
    // Uses the running test program as its sample, which requires the tests to be built as a
    // 64-bit ELF program.
    QTest::newRow("64-bit program (this test)")
        << contentsOf(QCoreApplication::applicationFilePath()) << Status::SixtyFourBit
        << QStringLiteral("64 ビットの ELF ファイルです（AVR は 32 ビット）");
    // 40 is the ELF machine number of ARM.
    QTest::newRow("ARM machine") << patched(kMachine, 40, 2) << Status::OtherMachine
                                 << QStringLiteral("AVR 用の ELF ファイルではありません");
    // Type 1 is a relocatable object, which has not been linked.
    QTest::newRow("object file") << patched(kType, 1, 2) << Status::NotExecutable
                                 << QStringLiteral("リンク済みのプログラムではありません");
    // The header of a 32-bit ELF file is 52 bytes long, so 40 bytes end inside it.
    QTest::newRow("cut in the ELF header")
        << good.first(40) << Status::Truncated << QStringLiteral("ファイルが途中で切れています");
    // 0x100 bytes take in the ELF header and the three program headers, which end at 52 + 3 * 32 =
    // 148, but not all of the code.
    QTest::newRow("cut in the code") << good.first(0x100) << Status::Truncated
                                     << QStringLiteral("ファイルが途中で切れています");
    QTest::newRow("cut in the section headers")
        << good.chopped(20) << Status::Truncated << QStringLiteral("ファイルが途中で切れています");
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x7f escape. With 204 bytes the file is longer than a header, so the fault is its contents
    // and not its length.
    QTest::newRow("garbage after the magic") << QByteArray("\x7f"
                                                           "ELF")
                                                    .append(200, char(0xEE))
                                             << Status::Damaged << QStringLiteral("ELF ファイルが壊れています");
    // The section begins 16 bytes before the end of the 64 KiB image and runs past it, so checking
    // the start address alone would not be enough.
    QTest::newRow("code past 64 KiB") << patched(kProgramHeaders + kPhysicalAddress, 0xFFF0, 4) << Status::OutsideImage
                                      << QStringLiteral("セクション .text（アドレス FFF0）がメモリの範囲外です");
    QTest::newRow("code in no memory") << patched(kProgramHeaders + kPhysicalAddress, 0x20000, 4) << Status::OutsideImage
                                       << QStringLiteral("セクション .text（アドレス 20000）がメモリの範囲外です");
    // The third program header loads .eeprom, and its address field is at 52 + 2 * 32 + 12 = 128.
    // The new address is 0x800 past the EEPROM base 0x810000.
    QTest::newRow("EEPROM past the image")
        << patched(kProgramHeaders + 2 * kProgramHeaderSize + kPhysicalAddress, 0x810800, 4) << Status::OutsideImage
        << QStringLiteral("セクション .eeprom（アドレス 810800）がメモリの範囲外です");
    // 16 bytes below the EEPROM base: subtracting the base would give a negative index.
    QTest::newRow("EEPROM below its place")
        << patched(kProgramHeaders + 2 * kProgramHeaderSize + kPhysicalAddress, 0x80FFF0, 4) << Status::OutsideImage
        << QStringLiteral("セクション .eeprom（アドレス 80FFF0）がメモリの範囲外です");
}

// Each fault is reported with the file's name, and neither image changes,
// whichever of the two is being read.
void ElfReaderTest::damagedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Status, status);
    QFETCH(QString, fault);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.elf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes, so the readers find the whole file.
    file.close();

    ProgramState state;
    // The two patterns differ from each other and from the erased value FF, so clearing an image
    // would show as well as writing to it.
    state.flashImage.fill(char(0x5A));
    state.eepromImage.fill(char(0xA5));
    const ProgramState before = state;
    const QString message =
        QStringLiteral("ELF ファイルのオープンエラー : %1 : %2").arg(QDir::toNativeSeparators(path), fault);
    // Both readers must refuse the file for a fault in either memory: a bad .eeprom address stops
    // the flash reader too, and a bad .text address the EEPROM reader.
    for (const bool flash : {true, false}) {
        const ElfReadResult result =
            flash ? readFlashElf(state.flashImage, path) : readEepromElf(state.eepromImage, path);
        QCOMPARE(result.status, status);
        QCOMPARE(result.message, message);
        QCOMPARE(state.flashImage, before.flashImage);
        QCOMPARE(state.eepromImage, before.eepromImage);
    }
}

void ElfReaderTest::filesThatAreNotReadAreNamed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "/nonexistent/blink.elf"
                             << "ファイルがありません";
    // Opening a device or a FIFO could wait for ever; a folder has nothing to read.
    QTest::newRow("a device") << "/dev/zero"
                              << "通常のファイルではありません";
    QTest::newRow("a folder") << "/"
                              << "通常のファイルではありません";
}

void ElfReaderTest::filesThatAreNotReadAreNamed()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    ProgramState state;
    const ElfReadResult result = readFlashElf(state.flashImage, path);
    QCOMPARE(result.status, Status::OpenFailed);
    QCOMPARE(result.message, QStringLiteral("ELF ファイルのオープンエラー : %1 : %2").arg(path, reason));
    QCOMPARE(state.flashImage, ProgramState().flashImage);
}

void ElfReaderTest::suffixIsElfInAnyCase()
{
    QVERIFY(isElfFileName(QStringLiteral("w/blink.elf")));
    QVERIFY(isElfFileName(QStringLiteral("w/BLINK.ELF")));
    // Only the end of the name counts, and "w/elf" below lacks the dot.
    QVERIFY(!isElfFileName(QStringLiteral("w/blink.elf.hex")));
    QVERIFY(!isElfFileName(QStringLiteral("w/elf")));
}

// The application object this creates is needed by applicationFilePath() in the row with the
// 64-bit program.
QTEST_GUILESS_MAIN(ElfReaderTest)
#include "tst_elfreader.moc"
