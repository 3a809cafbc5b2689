// SPDX-License-Identifier: MIT
#include "core/hexdigits.h"

namespace zentrik {

namespace {

// Character i of text as a text of one character, or an empty text past its end.
QStringView charAt(QStringView text, qsizetype i)
{
    return i >= 0 && i < text.size() ? text.sliced(i, 1) : QStringView();
}

}

int hexDigitValue(QStringView digit, std::int16_t &errorFlag)
{
    if (digit.size() == 1) {
        const char16_t c = digit.front().unicode();
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
    }
    errorFlag = 1;
    return 0;
}

int hexWordValue(QStringView d1, QStringView d2, QStringView d3, QStringView d4, std::int16_t &errorFlag)
{
    return hexDigitValue(d1, errorFlag) * 4096 + hexDigitValue(d2, errorFlag) * 256 + hexDigitValue(d3, errorFlag) * 16
           + hexDigitValue(d4, errorFlag);
}

int hexPairValue(QStringView text, qsizetype position, std::int16_t &errorFlag)
{
    return hexWordValue(u"0", u"0", charAt(text, position), charAt(text, position + 1), errorFlag);
}

int parseHex4(const QString &text, std::int16_t &errorFlag)
{
    QString digits = text.toUpper();
    if (digits.size() >= 1 && digits.size() <= 3)
        digits = QString(4 - digits.size(), QLatin1Char('0')) + digits;
    return hexWordValue(charAt(digits, 0), charAt(digits, 1), charAt(digits, 2), charAt(digits, 3), errorFlag);
}

QString twoDigitHex(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString fourDigitHex(int value)
{
    return QStringLiteral("%1").arg(value & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

}
