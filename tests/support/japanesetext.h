// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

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

}
