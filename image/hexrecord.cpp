// SPDX-License-Identifier: MIT
#include "image/hexrecord.h"

#include "core/hexdigits.h"

#include <QString>

namespace zentrik {

namespace {

// Length, two address bytes, type and checksum.
constexpr int kFrameBytes = 5;

}

std::optional<HexRecordFault> parseHexRecord(QStringView line, HexRecord &record)
{
    if (line.isEmpty() || line.front() != u':')
        return HexRecordFault::NoStartMark;
    const QString digits = line.sliced(1).toString().toUpper();
    std::int16_t badDigit = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        hexDigitValue(QStringView(digits).sliced(i, 1), badDigit);
    if (badDigit)
        return HexRecordFault::BadDigit;
    if (digits.size() < 2 * kFrameBytes)
        return HexRecordFault::LengthMismatch;
    const int length = hexPairValue(digits, 0, badDigit);
    if (digits.size() != 2 * (kFrameBytes + length))
        return HexRecordFault::LengthMismatch;

    QByteArray bytes;
    bytes.reserve(kFrameBytes + length);
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int value = hexPairValue(digits, i, badDigit);
        bytes.append(char(value));
        sum += value;
    }
    if (sum % 256 != 0)
        return HexRecordFault::BadChecksum;

    record.offset = quint8(bytes.at(1)) * 256 + quint8(bytes.at(2));
    record.type = quint8(bytes.at(3));
    record.data = bytes.sliced(4, length);
    return std::nullopt;
}

}
