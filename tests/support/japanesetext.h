// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace zentrik::test {

// The Japanese characters of a text, to catch one left untranslated:
// kana, kanji and the full-width and half-width forms the program's texts use.
inline QString japaneseIn(const QString &text)
{
    QString found;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            found += c;
    }
    return found;
}

// The lines of a text that read as an English sentence (three lower-case
// words in a row), to catch a text left in English where Japanese is due.
// Option names, values and part names never look like one.
inline QStringList englishLinesIn(const QString &text)
{
    static const QRegularExpression sentence(QStringLiteral("(?<![-\\w])[a-z]+ [a-z]+ [a-z]+\\b"));
    QStringList found;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (sentence.match(line).hasMatch())
            found << line;
    }
    return found;
}

// Where two texts part, line by line, for a failed comparison of long pages.
inline QString firstDifference(const QString &actual, const QString &expected)
{
    const QStringList got = actual.split(QLatin1Char('\n'));
    const QStringList want = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
        const QString a = got.value(i, QStringLiteral("(end)"));
        const QString b = want.value(i, QStringLiteral("(end)"));
        if (a != b)
            return QStringLiteral("line %1:\n  got:  %2\n  want: %3").arg(i + 1).arg(a, b);
    }
    return QString();
}

}
