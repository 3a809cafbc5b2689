// SPDX-License-Identifier: MIT
#pragma once

#include "sim/chip.h"

#include <QString>

#include <optional>

namespace zentrik {

// The chip's memories, lock and fuse bits in a JSON file, so they outlive
// one run of the virtual writer and tests can look at or change them:
//
//   { "device": "AT90S2313",      part name, "" for an empty socket
//     "flash": "0FC0FFFF…",       hexadecimal, word by word, high byte first
//     "eeprom": "FF…",            hexadecimal, byte by byte
//     "lockBits": "FF",           the 'l' byte layout
//     "fuseBits": "FF" }          the 'f' byte layout
//
// Memories shorter than the chip's are filled up with 0xFF, longer ones are
// cut to size.
namespace ChipStateFile {

// Replaces the file as a whole or not at all.
bool save(const QString &path, const Chip &chip, QString *error = nullptr);
// Empty, with the reason in `error`, when the file cannot be read or does
// not describe a known chip.
std::optional<Chip> load(const QString &path, QString *error = nullptr);

}

}
