// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/elfreader.h"
#include "image/hexreader.h"
#include "image/hexwriter.h"
#include "tests/support/filecontents.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::contentsOf;

namespace {

QString fixture(const QString &name)
{
    // The literals are joined at compile time, so ZENTRIK_SOURCE_DIR has to be defined as a string
    // literal and not as a variable.
    return QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + name;
}

// The flash image avr-objcopy's binary stands for: bytes from address 0,
// each word turned high byte first, the rest erased.
QByteArray flashImageOf(const QByteArray &binary)
{
    // Starts fully erased and at full length, so whatever the binary does not reach compares as
    // 0xFF.
    QByteArray image(kFlashImageBytes, char(kErasedByte));
    // The binary puts a word's low byte first, and a ^ 1 swaps the two bytes of each pair: byte 0
    // goes to index 1, byte 1 to index 0, byte 2 to index 3. A binary starting 12 34 gives an
    // image starting 34 12.
    for (qsizetype a = 0; a < binary.size(); ++a)
        image[a ^ 1] = binary.at(a);
    return image;
}

// EEPROM bytes have no word order to turn, so byte n of the binary stays at index n.
QByteArray eepromImageOf(const QByteArray &binary)
{
    QByteArray image(kEepromImageBytes, char(kErasedByte));
    // Replaces as many bytes as it puts in, which keeps the image at kEepromImageBytes; inserting
    // or appending would make it longer and fail each comparison.
    return image.replace(0, binary.size(), binary);
}

// A fixture pair loaded for a device of the given sizes and saved again as
// `code` and `data`; `failure` names the step that did not succeed.
struct SavedFixture
{
    // Has to stay declared before `code` and `data`, whose initialisers call it. The directory and
    // the saved files go when the struct does, so a test must keep its SavedFixture alive while it
    // uses the paths.
    QTemporaryDir dir;
    ProgramState state;
    const QString code = dir.filePath(QStringLiteral("saved.hex"));
    const QString data = dir.filePath(QStringLiteral("saved.eep"));
    QString failure;

    // A constructor cannot use QVERIFY to end the test, so the steps form one else-if chain: the
    // first that fails leaves its name in `failure` and the later ones are not run. An empty
    // `failure` means all four succeeded, and tests check it before they touch the files.
    SavedFixture(const QString &stem, int flashWords, int eepromBytes)
    {
        const MemorySizes sizes{flashWords, eepromBytes};
        if (readFlashHex(state.flashImage, fixture(stem + QStringLiteral(".hex"))).failed())
            failure = QStringLiteral("reading the code fixture");
        else if (readEepromHex(state.eepromImage, fixture(stem + QStringLiteral(".eep"))).failed())
            failure = QStringLiteral("reading the data fixture");
        else if (!writeFlashHex(state, sizes, code).ok())
            failure = QStringLiteral("saving the code file");
        else if (!writeEepromHex(state, sizes, data).ok())
            failure = QStringLiteral("saving the data file");
    }
};

}

class ToolchainFixturesTest : public QObject
{
    Q_OBJECT

private:
    // Shared by three _data slots. It stands outside the private slots because Qt Test would
    // otherwise run it as a test of its own. The columns go into the table of the test being
    // prepared; the ELF test fetches just the stem.
    static void addFixtureRows()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("flashWords");
        QTest::addColumn<int>("eepromBytes");
        QTest::newRow("AT90S2313") << QStringLiteral("blink-at90s2313") << 1024 << 128;
        QTest::newRow("AT90S8515") << QStringLiteral("blink-at90s8515") << 4096 << 512;
        QTest::newRow("4 KB program") << QStringLiteral("big-at90s8515") << 4096 << 512;
    }

private slots:
    // Every form the toolchain and srec_cat write loads the same bytes as the binaries.
    void loadsTheToolchainsBytes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("stem");  // of the .bin and .eep.bin references
        QTest::newRow("AT90S2313") << "blink-at90s2313.hex"
                                   << "blink-at90s2313.eep"
                                   << "blink-at90s2313";
        QTest::newRow("AT90S8515") << "blink-at90s8515.hex"
                                   << "blink-at90s8515.eep"
                                   << "blink-at90s8515";
        // The same data with its addresses starting at 0x810000, where avr-gcc's linker places
        // EEPROM. It has to land at index 0 all the same, hence the unchanged reference.
        QTest::newRow("EEPROM at 0x810000, AT90S2313") << "blink-at90s2313.hex"
                                                       << "blink-at90s2313-810000.eep"
                                                       << "blink-at90s2313";
        QTest::newRow("EEPROM at 0x810000, AT90S8515") << "blink-at90s8515.hex"
                                                       << "blink-at90s8515-810000.eep"
                                                       << "blink-at90s8515";
        // The content is checked against the AT90S2313 binaries; what this row adds is a file name
        // and extension in capitals.
        QTest::newRow("upper-case names") << "BLINK.HEX"
                                          << "BLINK.EEP"
                                          << "blink-at90s2313";
        QTest::newRow("srec_cat") << "blink-at90s8515-srec.hex"
                                  << "blink-at90s8515-srec.eep"
                                  << "blink-at90s8515";
        QTest::newRow("4 KB program") << "big-at90s8515.hex"
                                      << "big-at90s8515.eep"
                                      << "big-at90s8515";
    }

    // Each row reads into a fresh state, so bytes the file does not mention must still be erased
    // when the images are compared with the padded references.
    void loadsTheToolchainsBytes()
    {
        QFETCH(QString, code);
        QFETCH(QString, data);
        QFETCH(QString, stem);
        ProgramState state;
        QVERIFY(!readFlashHex(state.flashImage, fixture(code)).failed());
        QVERIFY(!readEepromHex(state.eepromImage, fixture(data)).failed());
        QCOMPARE(state.flashImage, flashImageOf(contentsOf(fixture(stem + QStringLiteral(".bin")))));
        QCOMPARE(state.eepromImage, eepromImageOf(contentsOf(fixture(stem + QStringLiteral(".eep.bin")))));
    }

    // The ELF file avr-gcc linked gives exactly the images of the HEX pair
    // and the binaries avr-objcopy made from it.
    void elfLoadsToTheToolchainsImages_data() { addFixtureRows(); }
    void elfLoadsToTheToolchainsImages()
    {
        QFETCH(QString, stem);
        ProgramState fromHex;
        QVERIFY(!readFlashHex(fromHex.flashImage, fixture(stem + QStringLiteral(".hex"))).failed());
        QVERIFY(!readEepromHex(fromHex.eepromImage, fixture(stem + QStringLiteral(".eep"))).failed());
        // A second fresh state, so nothing the HEX files loaded can hide a byte the ELF reader
        // missed.
        ProgramState fromElf;
        const QString elf = fixture(stem + QStringLiteral(".elf"));
        const ElfReadResult flash = readFlashElf(fromElf.flashImage, elf);
        QVERIFY2(!flash.failed(), qPrintable(flash.message));
        QCOMPARE(fromElf.eepromImage, ProgramState().eepromImage);  // the flash read fills the flash only
        const ElfReadResult eeprom = readEepromElf(fromElf.eepromImage, elf);
        QVERIFY2(!eeprom.failed(), qPrintable(eeprom.message));
        // Compared with the HEX pair first and with the binaries after it: if just the second
        // comparison failed, both readers would share the mistake.
        QCOMPARE(fromElf.flashImage, fromHex.flashImage);
        QCOMPARE(fromElf.eepromImage, fromHex.eepromImage);
        QCOMPARE(fromElf.flashImage, flashImageOf(contentsOf(fixture(stem + QStringLiteral(".bin")))));
        QCOMPARE(fromElf.eepromImage, eepromImageOf(contentsOf(fixture(stem + QStringLiteral(".eep.bin")))));
    }

    // What other tools wrap around a sound file changes nothing.
    void harmlessTrailers_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("crOnly");
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF") << QByteArray() << false;
        QTest::newRow("CR-only line ends") << QByteArray() << QByteArray() << true;
        QTest::newRow("DOS end-of-file mark") << QByteArray() << QByteArray("\x1A") << false;
        QTest::newRow("all three") << QByteArray("\xEF\xBB\xBF") << QByteArray("\x1A") << true;
    }

    void harmlessTrailers()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, crOnly);
        // Builds the altered file in memory and leaves the fixture on disk alone, which is why the
        // Text variants of the readers are called below.
        const auto wrapped = [&](const QString &name) {
            QByteArray text = contentsOf(fixture(name));
            // The replacement only bites on CR LF pairs, so the row depends on fixtures stored
            // with DOS line ends; a checkout that turned them into bare LF would leave the text as
            // it was.
            if (crOnly)
                text.replace("\r\n", "\r");
            return before + text + after;
        };
        ProgramState state;
        QVERIFY(!readFlashHexText(state.flashImage, wrapped(QStringLiteral("blink-at90s8515.hex"))).failed());
        QVERIFY(!readEepromHexText(state.eepromImage, wrapped(QStringLiteral("blink-at90s8515-810000.eep"))).failed());
        QCOMPARE(state.flashImage, flashImageOf(contentsOf(fixture(QStringLiteral("blink-at90s8515.bin")))));
        QCOMPARE(state.eepromImage, eepromImageOf(contentsOf(fixture(QStringLiteral("blink-at90s8515.eep.bin")))));
    }

    void saveAndReloadRoundTrips_data() { addFixtureRows(); }
    // Compares the reloaded images with those the files were saved from, not with the binaries. A
    // mistake made alike in writing and reading would cancel out here; the avr-objcopy test below
    // covers that case.
    void saveAndReloadRoundTrips()
    {
        QFETCH(QString, stem);
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        const SavedFixture saved(stem, flashWords, eepromBytes);
        QVERIFY2(saved.failure.isEmpty(), qPrintable(saved.failure));

        ProgramState again;
        QVERIFY(!readFlashHex(again.flashImage, saved.code).failed());
        QVERIFY(!readEepromHex(again.eepromImage, saved.data).failed());
        QCOMPARE(again.flashImage, saved.state.flashImage);
        QCOMPARE(again.eepromImage, saved.state.eepromImage);
    }

    // The saved files are Intel HEX that the toolchain itself reads back to
    // the device-sized binary, erased bytes included.
    void toolchainReadsTheSavedFiles_data() { addFixtureRows(); }
    void toolchainReadsTheSavedFiles()
    {
        QFETCH(QString, stem);
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("avr-objcopy"));
        // The tool is looked up in the PATH, and a machine without it reports a skip and not a
        // failure.
        if (objcopy.isEmpty())
            QSKIP("avr-objcopy is not installed");
        const SavedFixture saved(stem, flashWords, eepromBytes);
        QVERIFY2(saved.failure.isEmpty(), qPrintable(saved.failure));

        // Converts one saved file and returns the bytes. The output lies next to the input in the
        // temporary directory, so it is removed with it.
        const auto binaryOf = [&](const QString &hex) {
            const QString bin = hex + QStringLiteral(".bin");
            QProcess process;
            process.start(objcopy, {QStringLiteral("-I"), QStringLiteral("ihex"), QStringLiteral("-O"),
                                    QStringLiteral("binary"), hex, bin});
            // waitForFinished also returns false if the process never started. QVERIFY returns
            // without a value and cannot stand in a lambda that returns bytes, so a failure here
            // ends the whole test program through qFatal.
            if (!process.waitForFinished() || process.exitCode() != 0)
                qFatal("avr-objcopy failed: %s", process.readAllStandardError().constData());
            return contentsOf(bin);
        };
        QByteArray flash = contentsOf(fixture(stem + QStringLiteral(".bin")));
        // Pads the reference to the whole device, two bytes a word: 1024 words make 2048 bytes.
        // The bytes stay in file order, low byte first, because avr-objcopy's output is compared
        // directly and not as an image.
        flash.append(QByteArray(2 * flashWords - flash.size(), char(kErasedByte)));
        QByteArray eeprom = contentsOf(fixture(stem + QStringLiteral(".eep.bin")));
        eeprom.append(QByteArray(eepromBytes - eeprom.size(), char(kErasedByte)));
        QCOMPARE(binaryOf(saved.code), flash);
        QCOMPARE(binaryOf(saved.data), eeprom);
    }
};

QTEST_GUILESS_MAIN(ToolchainFixturesTest)
#include "tst_toolchainfixtures.moc"
