// SPDX-License-Identifier: MIT
#include "sim/textwrap.h"

namespace zentrik {

namespace {

bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
           || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
           || (u >= 0xFFE0 && u <= 0xFFE6);
}

// Kept off the start of a line, and off its end.
bool closes(QChar c)
{
    return QStringLiteral("、。，．）」』】：；？！ー・ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.:;)?!").contains(c);
}

bool opens(QChar c)
{
    return QStringLiteral("（「『【(").contains(c);
}

bool isKatakana(QChar c)
{
    return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF;
}

// A katakana word stays whole, as a Latin one does.
bool breaksBetween(QChar before, QChar after)
{
    return (isWide(before) || isWide(after)) && !closes(after) && !opens(before)
           && !(isKatakana(before) && isKatakana(after));
}

}

int terminalColumns(const QString &text)
{
    int columns = 0;
    for (const QChar c : text)
        columns += isWide(c) ? 2 : 1;
    return columns;
}

QStringList wrappedLines(const QString &text, int firstColumns, int columns)
{
    // The pieces no line is cut inside, each with whether a blank came before it.
    struct Piece
    {
        QString text;
        bool afterBlank;
    };
    QList<Piece> pieces;
    bool blank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            blank = true;
            continue;
        }
        if (pieces.isEmpty() || blank || breaksBetween(text.at(i - 1), c))
            pieces.append({QString(), blank});
        pieces.last().text += c;
        blank = false;
    }

    QStringList lines;
    QString line;
    for (const Piece &piece : pieces) {
        const QString joined =
            line + (piece.afterBlank && !line.isEmpty() ? QStringLiteral(" ") : QString()) + piece.text;
        if (!line.isEmpty() && terminalColumns(joined) > (lines.isEmpty() ? firstColumns : columns)) {
            lines << line;
            line = piece.text;
        } else {
            line = joined;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

}
