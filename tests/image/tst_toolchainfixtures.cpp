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
    return QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + name;
}

// The flash image avr-objcopy's binary stands for: bytes from address 0,
// each word turned high byte first, the rest erased.
QByteArray flashImageOf(const QByteArray &binary)
{
    QByteArray image(kFlashImageBytes, char(kErasedByte));
    for (qsizetype a = 0; a < binary.size(); ++a)
        image[a ^ 1] = binary.at(a);
    return image;
}

QByteArray eepromImageOf(const QByteArray &binary)
{
    QByteArray image(kEepromImageBytes, char(kErasedByte));
    return image.replace(0, binary.size(), binary);
}

// A fixture pair loaded for a device of the given sizes and saved again as
// `code` and `data`; `failure` names the step that did not succeed.
struct SavedFixture
{
    QTemporaryDir dir;
    ProgramState state;
    const QString code = dir.filePath(QStringLiteral("saved.hex"));
    const QString data = dir.filePath(QStringLiteral("saved.eep"));
    QString failure;

    SavedFixture(const QString &stem, int flashWords, int eepromBytes)
    {
        state.flashSizeWords = flashWords;
        state.eepromSizeBytes = eepromBytes;
        if (readFlashHex(state, fixture(stem + QStringLiteral(".hex"))).failed())
            failure = QStringLiteral("reading the code fixture");
        else if (readEepromHex(state, fixture(stem + QStringLiteral(".eep"))).failed())
            failure = QStringLiteral("reading the data fixture");
        else if (!writeFlashHex(state, code).ok())
            failure = QStringLiteral("saving the code file");
        else if (!writeEepromHex(state, data).ok())
            failure = QStringLiteral("saving the data file");
    }
};

}

class ToolchainFixturesTest : public QObject
{
    Q_OBJECT

private:
    static void addFixtureRows()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("flashWords");
        QTest::addColumn<int>("eepromBytes");
        QTest::newRow("AT90S2313") << QStringLiteral("blink-at90s2313") << 1024 << 128;
        QTest::newRow("AT90S8515") << QStringLiteral("blink-at90s8515") << 4096 << 512;
    }

private slots:
    void loadsTheToolchainsBytes_data() { addFixtureRows(); }
    void loadsTheToolchainsBytes()
    {
        QFETCH(QString, stem);
        ProgramState state;
        QVERIFY(!readFlashHex(state, fixture(stem + QStringLiteral(".hex"))).failed());
        QVERIFY(!readEepromHex(state, fixture(stem + QStringLiteral(".eep"))).failed());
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
        QVERIFY(!readFlashHex(fromHex, fixture(stem + QStringLiteral(".hex"))).failed());
        QVERIFY(!readEepromHex(fromHex, fixture(stem + QStringLiteral(".eep"))).failed());
        ProgramState fromElf;
        const QString elf = fixture(stem + QStringLiteral(".elf"));
        const ElfReadResult flash = readFlashElf(fromElf, elf);
        QVERIFY2(!flash.failed(), qPrintable(flash.message));
        QCOMPARE(fromElf.eepromImage, ProgramState().eepromImage);  // the flash read fills the flash only
        const ElfReadResult eeprom = readEepromElf(fromElf, elf);
        QVERIFY2(!eeprom.failed(), qPrintable(eeprom.message));
        QCOMPARE(fromElf.flashImage, fromHex.flashImage);
        QCOMPARE(fromElf.eepromImage, fromHex.eepromImage);
        QCOMPARE(fromElf.flashImage, flashImageOf(contentsOf(fixture(stem + QStringLiteral(".bin")))));
        QCOMPARE(fromElf.eepromImage, eepromImageOf(contentsOf(fixture(stem + QStringLiteral(".eep.bin")))));
    }

    void saveAndReloadRoundTrips_data() { addFixtureRows(); }
    void saveAndReloadRoundTrips()
    {
        QFETCH(QString, stem);
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        const SavedFixture saved(stem, flashWords, eepromBytes);
        QVERIFY2(saved.failure.isEmpty(), qPrintable(saved.failure));

        ProgramState again;
        QVERIFY(!readFlashHex(again, saved.code).failed());
        QVERIFY(!readEepromHex(again, saved.data).failed());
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
        if (objcopy.isEmpty())
            QSKIP("avr-objcopy is not installed");
        const SavedFixture saved(stem, flashWords, eepromBytes);
        QVERIFY2(saved.failure.isEmpty(), qPrintable(saved.failure));

        const auto binaryOf = [&](const QString &hex) {
            const QString bin = hex + QStringLiteral(".bin");
            QProcess process;
            process.start(objcopy, {QStringLiteral("-I"), QStringLiteral("ihex"), QStringLiteral("-O"),
                                    QStringLiteral("binary"), hex, bin});
            if (!process.waitForFinished() || process.exitCode() != 0)
                qFatal("avr-objcopy failed: %s", process.readAllStandardError().constData());
            return contentsOf(bin);
        };
        QByteArray flash = contentsOf(fixture(stem + QStringLiteral(".bin")));
        flash.append(QByteArray(2 * flashWords - flash.size(), char(kErasedByte)));
        QByteArray eeprom = contentsOf(fixture(stem + QStringLiteral(".eep.bin")));
        eeprom.append(QByteArray(eepromBytes - eeprom.size(), char(kErasedByte)));
        QCOMPARE(binaryOf(saved.code), flash);
        QCOMPARE(binaryOf(saved.data), eeprom);
    }
};

QTEST_GUILESS_MAIN(ToolchainFixturesTest)
#include "tst_toolchainfixtures.moc"
