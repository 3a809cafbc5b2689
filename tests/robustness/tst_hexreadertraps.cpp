// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/hexreader.h"
#include "tests/support/hexrecords.h"

#include <QTest>

using namespace zentrik;
using Status = HexReadResult::Status;

namespace {

QByteArray record(int offset, int type, const QByteArray &data)
{
    return test::hexRecord(offset, type, data);
}

QByteArray data(int offset, const char *hex)
{
    return test::hexData(offset, hex);
}

QByteArray linear(int offset, const char *base)
{
    return record(offset, 0x04, QByteArray::fromHex(base));
}

QByteArray segment(int offset, const char *base)
{
    return record(offset, 0x02, QByteArray::fromHex(base));
}

const QByteArray kEnd = test::kHexEnd;

}

// Records other HEX readers are known to get wrong, read into the EEPROM
// image (no byte swap, so the expected bytes read as written).
class HexReaderTrapsTest : public QObject
{
    Q_OBJECT

private slots:
    void traps_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("index");     // where the first expected byte lands
        QTest::addColumn<QByteArray>("bytes");

        const int loaded = int(Status::Loaded);
        const int outside = int(Status::OutsideImage);
        const int badRecord = int(Status::BadRecord);

        QTest::newRow("address field of an end record ignored")
            << QByteArray(data(0x10, "11") + ":00123401B9\r\n" + data(0x11, "22")) << loaded << 0x10
            << QByteArray::fromHex("1122");
        QTest::newRow("address field of an 02 record ignored")
            << QByteArray(segment(0x0400, "0010") + data(0x20, "33")) << loaded << 0x120 << QByteArray::fromHex("33");
        QTest::newRow("address field of an 04 record ignored")
            << QByteArray(linear(0x0400, "0000") + data(0x20, "44")) << loaded << 0x20 << QByteArray::fromHex("44");
        QTest::newRow("overlapping records: the later wins")
            << QByteArray(data(0x30, "01020304") + data(0x32, "AABBCC")) << loaded << 0x30
            << QByteArray::fromHex("0102AABBCC");
        QTest::newRow("start address between base and data keeps the base")
            << QByteArray(segment(0, "0010") + record(0, 0x03, QByteArray::fromHex("00000000"))
                          + record(0, 0x05, QByteArray::fromHex("00000400")) + data(0, "55"))
            << loaded << 0x100 << QByteArray::fromHex("55");
        QTest::newRow("04 of length 0") << QByteArray(linear(0, "")) << badRecord << 0 << QByteArray();
        QTest::newRow("02 of length 4") << QByteArray(segment(0, "00000000") + data(0, "66")) << badRecord << 0
                                        << QByteArray();
        // A base that does not fit 32 signed bits once shifted used to wrap to
        // a negative address and write before the image.
        QTest::newRow("04 base 8000") << QByteArray(linear(0, "8000") + data(0, "AA") + kEnd) << outside << 0
                                      << QByteArray();
        QTest::newRow("04 base 7FFF at the top of its segment")
            << QByteArray(linear(0, "7FFF") + data(0xFFFF, "AABB") + kEnd) << outside << 0 << QByteArray();
        QTest::newRow("04 base FFFF") << QByteArray(linear(0, "FFFF") + data(0xFFF0, "AA") + kEnd) << outside << 0
                                      << QByteArray();
        // The AVR toolchain's EEPROM lives at 0x810000; only addresses from there count down.
        QTest::newRow("04 base 0081 is the toolchain's EEPROM address")
            << QByteArray(linear(0, "0081") + data(0x20, "77") + kEnd) << loaded << 0x20 << QByteArray::fromHex("77");
        QTest::newRow("04 base 0080 is no EEPROM address")
            << QByteArray(linear(0, "0080") + data(0x20, "77") + kEnd) << outside << 0 << QByteArray();
        QTest::newRow("04 base 0082 is past the toolchain's EEPROM")
            << QByteArray(linear(0, "0082") + data(0, "77") + kEnd) << outside << 0 << QByteArray();
        QTest::newRow("02 base FFFF runs past the image")
            << QByteArray(segment(0, "FFFF") + data(0, "AA")) << outside << 0 << QByteArray();
    }

    void traps()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, status);
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);

        ProgramState state;
        const QByteArray before = state.eepromImage;
        const HexReadResult result = readEepromHexText(state, text);
        QCOMPARE(int(result.status), status);
        QByteArray expected = before;
        expected.replace(index, bytes.size(), bytes);
        QCOMPARE(state.eepromImage.toHex(), expected.toHex());
    }

    // The flash reader shares the address handling; the overflow is the
    // same there.
    void flashBaseOverflow()
    {
        ProgramState state;
        const QByteArray before = state.flashImage;
        QCOMPARE(int(readFlashHexText(state, linear(0, "8000") + data(0, "AA")).status), int(Status::OutsideImage));
        QCOMPARE(state.flashImage, before);
    }
};

QTEST_GUILESS_MAIN(HexReaderTrapsTest)
#include "tst_hexreadertraps.moc"
