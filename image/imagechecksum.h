// SPDX-License-Identifier: MIT
#pragma once

#include "core/memorysizes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentrik {

struct ProgramState;

// CRC-32 as zlib's crc32() and crc32(1) compute it (reflected, polynomial
// 0xEDB88320), continued from `crc` so a checksum can be fed in parts.
std::uint32_t crc32(const QByteArray &bytes, std::uint32_t crc = 0);

// The checksum of what a chip of the selected device holds after the images
// are programmed: its flash bytes in file order (each word's low byte first,
// every byte no file set counting as 0xFF), then its EEPROM bytes. It does
// not depend on where the images came from (HEX, ELF or a read), so a line
// can compare a file, a job and a chip by one number.
std::uint32_t imageChecksum(const ProgramState &state, MemorySizes sizes);

// "5A0C31F2": eight upper-case hexadecimal digits.
QString checksumText(std::uint32_t checksum);
// "チェックサム 5A0C31F2", as the command line and the dump windows show it.
QString checksumLine(const QString &checksumText);

}
