// SPDX-License-Identifier: MIT
#include "image/dumptext.h"

namespace zentrik {

namespace {

constexpr unsigned char kFirstHalfWidthKatakana = 0xA1;
constexpr unsigned char kLastHalfWidthKatakana = 0xDF;
// Bytes 0xA1 to 0xDF and the characters from U+FF61 run in the same order, so one offset maps
// them: 0xA5 is 4 past the first, giving U+FF65.
constexpr char16_t kHalfWidthKatakanaBase = 0xFF61;

}

QString decodeDumpText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        // The length test keeps the look-ahead inside the data; a CR without LF after it stays.
        if (byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            continue;
        if (byte < 0x80)
            text += QChar(byte);
        else if (byte >= kFirstHalfWidthKatakana && byte <= kLastHalfWidthKatakana)
            text += QChar(char16_t(kHalfWidthKatakanaBase + (byte - kFirstHalfWidthKatakana)));
        else
            text += QChar(QChar::ReplacementCharacter);
    }
    return text;
}

}
