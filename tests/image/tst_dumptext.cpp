// SPDX-License-Identifier: MIT
#include "image/dumptext.h"

#include <QStringDecoder>
#include <QTest>

using namespace zentrik;

// Checks how the bytes of a memory dump become text: half-width katakana codes turn into their
// Unicode characters, CR LF becomes a single newline, and bytes foreign to a dump become
// replacement characters. A second test compares the result with Qt's own Shift_JIS codec where
// there is one.
class DumpTextTest : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("0000: 4142 ") << QStringLiteral("0000: 4142 ");
        // The codes A1 to DF map to U+FF61 to U+FF9F in order, so A5 becomes U+FF65.
        QTest::newRow("placeholder") << QByteArray("A\xA5\xA5") << QStringLiteral("A･･");
        QTest::newRow("line ends") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
        QTest::newRow("lone CR kept") << QByteArray("a\rb") << QStringLiteral("a\rb");
        QTest::newRow("half-width katakana") << QByteArray("\xA1\xB1\xDF") << QStringLiteral("｡ｱﾟ");
        QTest::newRow("not from a dump") << QByteArray("\x80\xE0") << QString(2, QChar::ReplacementCharacter);
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeDumpText(bytes), text);
    }

    // Where the platform has a Shift_JIS codec, it reads a dump the same way.
    void decodeAgreesWithShiftJis()
    {
        QStringDecoder codec("Shift_JIS");
        // Which codecs QStringDecoder knows depends on how Qt was built.
        if (!codec.isValid())
            QSKIP("no Shift_JIS codec in this Qt");
        const QByteArray bytes = "0000: 940C 002A FFFF FFFF FFFF FFFF FFFF FFFF " + QByteArray(3, '\xA5') + '*'
                                 + QByteArray(12, '\xA5') + "\r\n";
        QString expected = codec(bytes);
        // The codec keeps CR LF, which decodeDumpText() folds.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(decodeDumpText(bytes), expected);
    }
};

QTEST_MAIN(DumpTextTest)
#include "tst_dumptext.moc"
