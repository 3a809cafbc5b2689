// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace zentrik {

// Hexadecimal conversions shared by the images, the HEX files and the dumps.
// A bad digit raises errorFlag to 1 and counts as 0; the flag is never
// cleared here, so a caller that wants to test it clears it first.

// The value of a one-character digit: "0"–"9" and uppercase "A"–"F" only.
int hexDigitValue(QStringView digit, std::int16_t &errorFlag);
// d1·4096 + d2·256 + d3·16 + d4, each di one digit character.
int hexWordValue(QStringView d1, QStringView d2, QStringView d3, QStringView d4, std::int16_t &errorFlag);
// The byte written as two digits at position and position + 1 of text (the
// HEX records' form); a position past the text's end is a bad digit.
int hexPairValue(QStringView text, qsizetype position, std::int16_t &errorFlag);
// A typed field of up to four digits, either case; characters past the
// fourth are ignored and an empty text is a bad digit.
int parseHex4(const QString &text, std::int16_t &errorFlag);

// Uppercase, zero-padded: the low 8 bits in two digits ("0A"), the low 16
// bits in four digits ("01F8").
QString twoDigitHex(int value);
QString fourDigitHex(int value);

}
