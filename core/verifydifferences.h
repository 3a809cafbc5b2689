// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <cstdint>
#include <optional>

namespace zentrik {

// What a verify found: every place where the chip read back differs from the
// image, in address order, and whether every place was compared. The report
// file, the verify window and the command line all show this one list.
struct FlashDifference
{
    int wordAddress = 0;
    std::uint16_t original = 0;  // the image's word, high byte first
    std::uint16_t read = 0;      // the chip's word, high byte first

    friend bool operator==(const FlashDifference &, const FlashDifference &) = default;
};

struct EepromDifference
{
    int address = 0;
    std::uint8_t original = 0;
    std::uint8_t read = 0;

    friend bool operator==(const EepromDifference &, const EepromDifference &) = default;
};

struct VerifyDifferences
{
    QList<FlashDifference> flash;
    QList<EepromDifference> eeprom;
    // The first word (flash) or byte (EEPROM) address left uncompared when
    // the writer fell silent; none when the comparison reached its end.
    std::optional<int> flashStoppedAt = std::nullopt;
    std::optional<int> eepromStoppedAt = std::nullopt;

    bool flashComplete() const { return !flashStoppedAt; }
    bool eepromComplete() const { return !eepromStoppedAt; }
    bool flashDiffers() const { return !flash.isEmpty(); }
    bool eepromDiffers() const { return !eeprom.isEmpty(); }

    friend bool operator==(const VerifyDifferences &, const VerifyDifferences &) = default;
};

}
