// SPDX-License-Identifier: MIT
// Serial numbers in the EEPROM: each format and order byte by byte, the
// largest number each width holds, and the places a rule may not write.
#include "production/serialrule.h"

#include <QTest>

using namespace zentrik;

// Checks how a SerialRule turns a number into bytes and where it may put them. Table rows give
// format, order, width and number with the exact bytes expected, and fits must agree with encode
// on each row. Two further tests write into an EEPROM image and ask placeError whether a position
// is free. The macros let the two enums be columns of the QTest tables.
Q_DECLARE_METATYPE(SerialRule::Format)
Q_DECLARE_METATYPE(SerialRule::Order)

namespace {

// Sets only the four fields that these tests vary and leaves the others at their defaults. The
// address matters just for writing and placing, so the encoding test omits it.
SerialRule rule(SerialRule::Format format, SerialRule::Order order, int bytes, int address = 0)
{
    SerialRule made;
    made.format = format;
    made.order = order;
    made.bytes = bytes;
    made.address = address;
    return made;
}

}

class SerialRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void encode_data()
    {
        QTest::addColumn<SerialRule::Format>("format");
        QTest::addColumn<SerialRule::Order>("order");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<qulonglong>("number");
        // An empty array can stand for a refusal because a number that fits takes up at least one
        // byte.
        QTest::addColumn<QByteArray>("encoded");  // empty: does not fit
        using F = SerialRule::Format;
        using O = SerialRule::Order;
        // 1000 is 0x3E8, so the low byte e8 comes first, then 03, then zeros up to the width of
        // four. The next row has the same bytes reversed.
        QTest::newRow("binary little") << F::Binary << O::Little << 4 << 1000ull << QByteArray::fromHex("e8030000");
        QTest::newRow("binary big") << F::Binary << O::Big << 4 << 1000ull << QByteArray::fromHex("000003e8");
        QTest::newRow("binary one byte, largest") << F::Binary << O::Little << 1 << 255ull << QByteArray::fromHex("ff");
        QTest::newRow("binary one byte, one past") << F::Binary << O::Little << 1 << 256ull << QByteArray();
        // Three bytes hold up to 0xFFFFFF, and this is that number plus one.
        QTest::newRow("binary three bytes, one past") << F::Binary << O::Big << 3 << 0x1000000ull << QByteArray();
        // At eight bytes every 64-bit number fits. The limit cannot be worked out as 1 shifted
        // left by 64, since C++ does not define that shift for a 64-bit type.
        QTest::newRow("binary eight bytes, the largest")
            << F::Binary << O::Big << 8 << 0xFFFFFFFFFFFFFFFFull << QByteArray::fromHex("ffffffffffffffff");
        QTest::newRow("binary eight bytes little")
            << F::Binary << O::Little << 8 << 0x0102030405060708ull << QByteArray::fromHex("0807060504030201");
        QTest::newRow("ascii zero-padded") << F::Ascii << O::Big << 6 << 1234ull << QByteArray("001234");
        QTest::newRow("ascii exactly full") << F::Ascii << O::Big << 4 << 9999ull << QByteArray("9999");
        QTest::newRow("ascii one digit too many") << F::Ascii << O::Big << 4 << 10000ull << QByteArray();
        QTest::newRow("ascii zero") << F::Ascii << O::Big << 3 << 0ull << QByteArray("000");
        QTest::newRow("bcd big") << F::Bcd << O::Big << 3 << 123456ull << QByteArray::fromHex("123456");
        // The order swaps whole bytes, not digits: 12 34 56 becomes 56 34 12, with each pair of
        // digits still high digit first.
        QTest::newRow("bcd little") << F::Bcd << O::Little << 3 << 123456ull << QByteArray::fromHex("563412");
        QTest::newRow("bcd padded") << F::Bcd << O::Big << 4 << 1009ull << QByteArray::fromHex("00001009");
        // BCD packs two digits into a byte, so two bytes end at 9999, far below the 65535 they
        // hold in binary.
        QTest::newRow("bcd largest") << F::Bcd << O::Big << 2 << 9999ull << QByteArray::fromHex("9999");
        QTest::newRow("bcd one past") << F::Bcd << O::Big << 2 << 10000ull << QByteArray();
    }

    void encode()
    {
        QFETCH(SerialRule::Format, format);
        QFETCH(SerialRule::Order, order);
        QFETCH(int, bytes);
        QFETCH(qulonglong, number);
        QFETCH(QByteArray, encoded);
        const SerialRule made = rule(format, order, bytes);
        QCOMPARE(made.encode(number), encoded);
        // The two answers must not drift apart: a caller that asks fits first relies on encode
        // then giving bytes.
        QCOMPARE(made.fits(number), !encoded.isEmpty());
    }

    void writesAtItsAddressOnly()
    {
        const SerialRule made = rule(SerialRule::Format::Binary, SerialRule::Order::Little, 2, 10);
        QByteArray eeprom(128, char(0xFF));
        QVERIFY(made.write(0x1234, eeprom));
        // The whole image is compared, so a stray write anywhere outside bytes 10 and 11 would
        // show.
        QByteArray expected(128, char(0xFF));
        expected[10] = 0x34;
        expected[11] = 0x12;
        QCOMPARE(eeprom, expected);
        // A number too large changes nothing.
        QVERIFY(!made.write(0x10000, eeprom));
        QCOMPARE(eeprom, expected);
    }

    void place_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("dataAt");     // a byte the data file sets; -1: none
        QTest::addColumn<QString>("fault");  // a piece of the reason; empty: fine
        // The number takes 112 to 115. Data at 111 touches it from below, and the last row's 116
        // from above; neither overlaps.
        QTest::newRow("inside, data elsewhere") << 112 << 4 << 111 << QString();
        QTest::newRow("the last bytes") << 124 << 4 << -1 << QString();
        // 125 + 4 = 129, one more than the 128 bytes of EEPROM, while 124 + 4 in the row above
        // just fits.
        QTest::newRow("one byte beyond the EEPROM") << 125 << 4 << -1 << "収まりません";
        QTest::newRow("over the data's first byte") << 112 << 4 << 112 << "アドレス 112)";
        // The reason must give the address where the two collide, 115, and not the serial number's
        // own start at 112.
        QTest::newRow("over the data's last byte") << 112 << 4 << 115 << "アドレス 115)";
        QTest::newRow("data just after") << 112 << 4 << 116 << QString();
    }

    void place()
    {
        QFETCH(int, address);
        QFETCH(int, bytes);
        QFETCH(int, dataAt);
        QFETCH(QString, fault);
        // Longer than the 128 passed as the EEPROM's size, so bytes 125 to 128 lie inside the
        // array. The row beyond the EEPROM is refused only if the check uses the size passed and
        // not the array's length.
        QByteArray eeprom(2049, char(0xFF));
        // The image is filled with 0xFF, which stands for a byte the data file leaves alone; 0x00
        // marks one that it sets.
        if (dataAt >= 0)
            eeprom[dataAt] = 0x00;
        const QString error =
            rule(SerialRule::Format::Binary, SerialRule::Order::Little, bytes, address).placeError(eeprom, 128);
        if (fault.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains(fault), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(SerialRuleTest)
#include "tst_serialrule.moc"
