// SPDX-License-Identifier: MIT
#include "production/serialrule.h"

#include "core/programstate.h"

#include <algorithm>
#include <limits>

namespace zentrik {

namespace {

// Turns a serial number into the bytes for an EEPROM image and checks that they have room there.
// largest() sets the limit for the format and width, encode() refuses numbers above it, and
// write() copies the encoded bytes into the image. placeError() is a separate check that write()
// does not make itself: write() tests the bounds but overwrites whatever data is there. The two
// functions at the end map names to enum values.
std::uint64_t power(std::uint64_t base, int exponent)
{
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

}

std::uint64_t SerialRule::largest() const
{
    switch (format) {
    case Format::Binary:
        // 256 to the 8th is 2^64, one more than the type holds, so the full width takes the type's
        // limit. Four bytes give 4294967295.
        return bytes >= kMaxBytes ? std::numeric_limits<std::uint64_t>::max() : power(256, bytes) - 1;
    case Format::Ascii:
        return power(10, bytes) - 1;
    case Format::Bcd:
        return power(100, bytes) - 1;
    }
    return 0;
}

QByteArray SerialRule::encode(std::uint64_t number) const
{
    if (bytes < 1 || bytes > kMaxBytes || !fits(number))
        return {};
    // Returns before the byte order is applied, so Ascii ignores it: 42 in 4 bytes is "0042"
    // either way.
    if (format == Format::Ascii)
        return QByteArray::number(qulonglong(number)).rightJustified(bytes, '0');
    // Least significant byte first, then turned round for big-endian.
    QByteArray encoded;
    for (int i = 0; i < bytes; ++i) {
        if (format == Format::Binary) {
            encoded.append(char(number & 0xFF));
            number >>= 8;
        } else {
            // Each round takes two decimal digits: 1234 in 2 bytes gives 0x34, then 0x12, and
            // big-endian order turns them into 0x12 0x34.
            const int low = int(number % 10);
            const int high = int(number / 10 % 10);
            encoded.append(char(high << 4 | low));
            number /= 100;
        }
    }
    if (order == Order::Big)
        std::reverse(encoded.begin(), encoded.end());
    return encoded;
}

QString SerialRule::placeError(const QByteArray &eepromImage, int eepromBytes) const
{
    if (address < 0 || address + bytes > eepromBytes)
        return tr("シリアル番号 (アドレス %1 から %2 バイト) が、EEPROM (%3 バイト) に収まりません")
            .arg(address)
            .arg(bytes)
            .arg(eepromBytes);
    // The range check above keeps this within the device's size; the image must be at least that
    // long.
    for (int index = address; index < address + bytes; ++index) {
        if (static_cast<quint8>(eepromImage.at(index)) != kErasedByte)
            return tr("シリアル番号 (アドレス %1 から %2 バイト) が、データファイルのデータ (アドレス %3) と重なります")
                .arg(address)
                .arg(bytes)
                .arg(index);
    }
    return {};
}

bool SerialRule::write(std::uint64_t number, QByteArray &eepromImage) const
{
    const QByteArray encoded = encode(number);
    if (encoded.isEmpty() || address < 0 || address + bytes > eepromImage.size())
        return false;
    // encode() returned exactly `bytes` bytes, so the image keeps its length.
    eepromImage.replace(address, bytes, encoded);
    return true;
}

// The match is exact and case-sensitive; an unknown name gives no value, not a default.
std::optional<SerialRule::Order> serialOrderNamed(const QString &name)
{
    if (name == QLatin1String("little"))
        return SerialRule::Order::Little;
    if (name == QLatin1String("big"))
        return SerialRule::Order::Big;
    return std::nullopt;
}

std::optional<SerialRule::Format> serialFormatNamed(const QString &name)
{
    if (name == QLatin1String("binary"))
        return SerialRule::Format::Binary;
    if (name == QLatin1String("ascii"))
        return SerialRule::Format::Ascii;
    if (name == QLatin1String("bcd"))
        return SerialRule::Format::Bcd;
    return std::nullopt;
}

}
