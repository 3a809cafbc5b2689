// SPDX-License-Identifier: MIT
#include "image/imagechecksum.h"

#include "core/programstate.h"

#include <QCoreApplication>

#include <array>

namespace zentrik {

namespace {

// Computes one CRC-32 over a chip's flash bytes followed by its EEPROM bytes and turns it into
// display text. The lookup table is built at compile time, crc32 walks it one byte at a time, and
// imageChecksum chains two crc32 calls so that both memories yield one number. checksumText
// formats that number, and checksumLine wraps text that is already formatted.
constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

}

std::uint32_t crc32(const QByteArray &bytes, std::uint32_t crc)
{
    // Undoes the final inversion of the part before, so crc32(b, crc32(a)) equals the CRC of a
    // followed by b. A first call with 0 starts from 0xFFFFFFFF.
    crc = ~crc;
    for (const char byte : bytes)
        crc = kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t imageChecksum(const ProgramState &state, MemorySizes sizes)
{
    // The image keeps each word high byte first; a file and the wire put the low byte first.
    QByteArray flash(2 * sizes.flashWords, char(kErasedByte));
    // The flash image must hold at least 2 * flashWords bytes, because at() does not tolerate an
    // index past the end.
    for (int word = 0; word < sizes.flashWords; ++word) {
        flash[2 * word] = state.flashImage.at(2 * word + 1);
        flash[2 * word + 1] = state.flashImage.at(2 * word);
    }
    return crc32(state.eepromImage.left(sizes.eepromBytes), crc32(flash));
}

QString checksumText(std::uint32_t checksum)
{
    return QStringLiteral("%1").arg(checksum, 8, 16, QLatin1Char('0')).toUpper();
}

QString checksumLine(const QString &checksumText)
{
    return QCoreApplication::translate("zentrik::ImageChecksum", "チェックサム %1").arg(checksumText);
}

}
