// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace zentrik {

// Intel HEX record types.
inline constexpr int kDataRecord = 0x00;
inline constexpr int kEndOfFileRecord = 0x01;
inline constexpr int kExtendedSegmentAddressRecord = 0x02;
inline constexpr int kStartSegmentAddressRecord = 0x03;
inline constexpr int kExtendedLinearAddressRecord = 0x04;
inline constexpr int kStartLinearAddressRecord = 0x05;

struct HexRecord
{
    int type = kDataRecord;
    int offset = 0;  // the 16-bit load address field
    QByteArray data;
};

enum class HexRecordFault { NoStartMark, BadDigit, LengthMismatch, BadChecksum };

// Parses one line, already stripped of its line end and trailing blanks:
// ":" LL AAAA TT data… CC, digits of either case, the length field matching
// the line and the checksum summing to zero. Fills record only when the
// line passes every check.
std::optional<HexRecordFault> parseHexRecord(QStringView line, HexRecord &record);

}
