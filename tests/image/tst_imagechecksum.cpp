// SPDX-License-Identifier: MIT
// The image checksum against figures Python's zlib.crc32 gave for the same
// bytes, so the CRC and the byte order are checked by an outside tool.
#include "core/programstate.h"
#include "image/elfreader.h"
#include "image/hexreader.h"
#include "image/imagechecksum.h"
#include "image/memoryimage.h"

#include <QTest>

using namespace zentrik;

namespace {

ProgramState blankState()
{
    ProgramState state;
    clearFlashImage(state);
    clearEepromImage(state);
    return state;
}

QString fixture(const QString &name)
{
    return QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + name;
}

}

class ImageChecksumTest : public QObject
{
    Q_OBJECT

private slots:
    void crcAsZlibComputesIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("crc");
        QTest::newRow("nothing") << QByteArray() << 0u;
        QTest::newRow("a") << QByteArray("a") << 0xE8B7BE43u;
        QTest::newRow("check value") << QByteArray("123456789") << 0xCBF43926u;
    }

    void crcAsZlibComputesIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, crc);
        QCOMPARE(crc32(bytes), crc);
        // Fed in two parts, the same figure.
        QCOMPARE(crc32(bytes.mid(bytes.size() / 2), crc32(bytes.left(bytes.size() / 2))), crc);
    }

    // The same chip contents from a HEX pair and from the ELF file avr-gcc
    // made them from give the figure zlib gives the flat binaries padded with 0xFF.
    void sameFromHexAndElf_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("flashWords");
        QTest::addColumn<int>("eepromBytes");
        QTest::addColumn<QString>("checksum");
        QTest::newRow("AT90S2313 HEX") << "blink-at90s2313.hex"
                                       << "blink-at90s2313.eep" << 1024 << 128 << "34794B9B";
        QTest::newRow("AT90S2313 upper-case pair") << "BLINK.HEX"
                                                   << "BLINK.EEP" << 1024 << 128 << "34794B9B";
        QTest::newRow("AT90S2313 EEPROM at 0x810000") << "blink-at90s2313.hex"
                                                      << "blink-at90s2313-810000.eep" << 1024 << 128 << "34794B9B";
        QTest::newRow("AT90S2313 ELF") << "blink-at90s2313.elf" << QString() << 1024 << 128 << "34794B9B";
        QTest::newRow("AT90S8515 HEX") << "blink-at90s8515.hex"
                                       << "blink-at90s8515.eep" << 4096 << 512 << "AE3DC273";
        QTest::newRow("AT90S8515 srec_cat HEX") << "blink-at90s8515-srec.hex"
                                                << "blink-at90s8515-srec.eep" << 4096 << 512 << "AE3DC273";
        QTest::newRow("AT90S8515 ELF") << "blink-at90s8515.elf" << QString() << 4096 << 512 << "AE3DC273";
    }

    void sameFromHexAndElf()
    {
        QFETCH(QString, code);
        QFETCH(QString, data);
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        QFETCH(QString, checksum);
        ProgramState state = blankState();
        if (data.isEmpty()) {
            QVERIFY(!readFlashElf(state.flashImage, fixture(code)).failed());
            QVERIFY(!readEepromElf(state.eepromImage, fixture(code)).failed());
        } else {
            QVERIFY(!readFlashHex(state.flashImage, fixture(code)).failed());
            QVERIFY(!readEepromHex(state.eepromImage, fixture(data)).failed());
        }
        QCOMPARE(checksumText(imageChecksum(state, {flashWords, eepromBytes})), checksum);
    }

    // What the device holds and nothing else: unset bytes are 0xFF, each
    // word's low byte comes first, and bytes beyond the device do not count.
    void deviceBytesInFileOrder()
    {
        ProgramState state = blankState();
        const MemorySizes at90s2313{1024, 128};
        QCOMPARE(checksumText(imageChecksum(state, at90s2313)), QStringLiteral("1E29D32E"));

        state.flashImage[2 * 1024] = 0x00;  // beyond an AT90S2313's flash and EEPROM
        state.eepromImage[128] = 0x00;
        QCOMPARE(checksumText(imageChecksum(state, at90s2313)), QStringLiteral("1E29D32E"));

        state.flashImage[0] = 0x12;  // word 0 is 0x1234: the file holds 34 12
        state.flashImage[1] = 0x34;
        state.eepromImage[0] = char(0xAB);
        QCOMPARE(checksumText(imageChecksum(state, at90s2313)), QStringLiteral("2FB114D5"));
    }

    void textIsEightUpperCaseDigits()
    {
        QCOMPARE(checksumText(0), QStringLiteral("00000000"));
        QCOMPARE(checksumText(0x5a0c31f2), QStringLiteral("5A0C31F2"));
        QCOMPARE(checksumText(0xFFFFFFFF), QStringLiteral("FFFFFFFF"));
    }
};

QTEST_GUILESS_MAIN(ImageChecksumTest)
#include "tst_imagechecksum.moc"
