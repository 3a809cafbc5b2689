// SPDX-License-Identifier: MIT
#include "sim/textwrap.h"

#include <QTest>

using namespace zentrik;

class TextWrapTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstColumns");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("between words") << "the quick brown fox jumps" << 10 << 10
                                       << QStringList{"the quick", "brown fox", "jumps"};
        QTest::newRow("first line narrower") << "aaaa bbbb cccc" << 8 << 9 << QStringList{"aaaa", "bbbb cccc"};
        QTest::newRow("full-width take two")
            << "あいうえおかきくけこ" << 10 << 10 << QStringList{"あいうえお", "かきくけこ"};
        QTest::newRow("comma never starts a line")
            << "あいうえ、かきく" << 8 << 8 << QStringList{"あいう", "え、かき", "く"};
        QTest::newRow("parentheses hold on") << "あい（うえ）" << 6 << 6 << QStringList{"あい", "（う", "え）"};
        QTest::newRow("katakana word whole") << "のロックビット" << 8 << 8 << QStringList{"の", "ロックビット"};
        QTest::newRow("Latin word in Japanese") << "FILE を読みます" << 8 << 8 << QStringList{"FILE を", "読みます"};
        QTest::newRow("word longer than a line") << "a verylongword b" << 5 << 5 << QStringList{"a", "verylongword", "b"};
    }

    void lines()
    {
        QFETCH(QString, text);
        QFETCH(int, firstColumns);
        QFETCH(int, columns);
        QFETCH(QStringList, lines);
        QCOMPARE(wrappedLines(text, firstColumns, columns), lines);
    }
};

QTEST_GUILESS_MAIN(TextWrapTest)
#include "tst_textwrap.moc"
