// SPDX-License-Identifier: MIT
#include "core/hexdigits.h"

#include <QTest>

using namespace zentrik;

// Checks the conversions between hexadecimal text and numbers. The readers report bad input
// through a flag passed by reference: a bad digit counts as 0 and sets the flag to 1, and good
// input leaves the flag alone. A caller can therefore run several conversions and look at the flag
// once, but has to clear it before starting afresh. The writers take an int and give uppercase
// text of fixed width.
class HexDigitsTest : public QObject
{
    Q_OBJECT

private slots:
    void digitValue_data()
    {
        QTest::addColumn<QString>("digit");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("bad");
        QTest::newRow("0") << QStringLiteral("0") << 0 << false;
        QTest::newRow("9") << QStringLiteral("9") << 9 << false;
        QTest::newRow("A") << QStringLiteral("A") << 10 << false;
        QTest::newRow("F") << QStringLiteral("F") << 15 << false;
        // A single digit has to be uppercase here, whereas parseHex4 below also takes lowercase.
        QTest::newRow("lowercase a") << QStringLiteral("a") << 0 << true;
        QTest::newRow("G") << QStringLiteral("G") << 0 << true;
        QTest::newRow("blank") << QStringLiteral(" ") << 0 << true;
        QTest::newRow("empty") << QString() << 0 << true;
        // The text must be exactly one character; the first of two is not used, so the value is 0
        // and not 1.
        QTest::newRow("two characters") << QStringLiteral("1A") << 0 << true;
        QTest::newRow("full-width 1") << QStringLiteral("１") << 0 << true;
    }

    void digitValue()
    {
        QFETCH(QString, digit);
        QFETCH(int, value);
        QFETCH(bool, bad);
        std::int16_t flag = 0;
        QCOMPARE(hexDigitValue(digit, flag), value);
        QCOMPARE(flag, std::int16_t(bad ? 1 : 0));
        // The flag is only ever raised.
        std::int16_t raised = 1;
        // The result is of no interest here. Good digits such as "9" must not lower a flag that an
        // earlier digit raised.
        hexDigitValue(digit, raised);
        QCOMPARE(raised, std::int16_t(1));
    }

    void wordValueCountsBadDigitsAsZero()
    {
        std::int16_t flag = 0;
        QCOMPARE(hexWordValue(u"F", u"0", u"1", u"E", flag), 0xF01E);
        QCOMPARE(flag, std::int16_t(0));
        // The bad "x" counts as 0 in its own place, so the word is 0xF01E as before and the flag
        // alone tells the two apart.
        QCOMPARE(hexWordValue(u"F", u"x", u"1", u"E", flag), 0xF01E);
        QCOMPARE(flag, std::int16_t(1));
        // Lowered by hand, since the functions themselves leave it raised.
        flag = 0;
        // Positions count from 0: characters 4 and 5 are "0" and "2", giving 0x02. From position 5
        // the "2" becomes the high digit.
        QCOMPARE(hexPairValue(u":10002", 4, flag), 0x02);
        QCOMPARE(flag, std::int16_t(0));
        // The second digit lies past the text.
        QCOMPARE(hexPairValue(u":10002", 5, flag), 0x20);
        QCOMPARE(flag, std::int16_t(1));
    }

    void parseHex4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("bad");
        QTest::newRow("a") << QStringLiteral("a") << 10 << false;
        QTest::newRow("1f") << QStringLiteral("1f") << 31 << false;
        QTest::newRow("3 digits") << QStringLiteral("1F8") << 0x1F8 << false;
        QTest::newRow("ffff") << QStringLiteral("ffff") << 0xFFFF << false;
        QTest::newRow("fifth character ignored") << QStringLiteral("12345") << 0x1234 << false;
        // Characters after the fourth are not even checked, so the "z" does not raise the flag.
        QTest::newRow("fifth bad character ignored") << QStringLiteral("1234z") << 0x1234 << false;
        QTest::newRow("empty") << QString() << 0 << true;
        QTest::newRow("G") << QStringLiteral("G") << 0 << true;
        QTest::newRow("bad digit counts 0") << QStringLiteral("1g") << 0x10 << true;
        // A bad digit keeps its place: 1, 0, 2 gives 0x102, not 0x12.
        QTest::newRow("blank inside") << QStringLiteral("1 2") << 0x102 << true;
    }

    void parseHex4()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, bad);
        std::int16_t flag = 0;
        // The qualification is needed: inside the class, the plain name would find the test
        // function of the same name.
        QCOMPARE(zentrik::parseHex4(text, flag), value);
        QCOMPARE(flag, std::int16_t(bad ? 1 : 0));
    }

    void forms_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("two");
        QTest::addColumn<QString>("four");
        QTest::newRow("5") << 5 << QStringLiteral("05") << QStringLiteral("0005");
        QTest::newRow("8") << 8 << QStringLiteral("08") << QStringLiteral("0008");
        QTest::newRow("uppercase") << 0x1F8 << QStringLiteral("F8") << QStringLiteral("01F8");
        QTest::newRow("largest") << 0xFFFF << QStringLiteral("FF") << QStringLiteral("FFFF");
        // Higher bits are cut off rather than widening the text: the low 16 bits of 0x10000 are
        // all 0, just as 0x1F8 above gives "F8" in two digits.
        QTest::newRow("low bits only") << 0x10000 << QStringLiteral("00") << QStringLiteral("0000");
    }

    void forms()
    {
        QFETCH(int, value);
        QFETCH(QString, two);
        QFETCH(QString, four);
        QCOMPARE(twoDigitHex(value), two);
        QCOMPARE(fourDigitHex(value), four);
    }
};

QTEST_GUILESS_MAIN(HexDigitsTest)
#include "tst_hexdigits.moc"
