// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <cstdint>

namespace zentrik {

// What a verify found: every place where the chip read back differs from the
// image, in address order. The report file, the verify window and the
// command line all show this one list.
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

    friend bool operator==(const VerifyDifferences &, const VerifyDifferences &) = default;
};

}
