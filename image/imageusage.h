// SPDX-License-Identifier: MIT
#pragma once

#include "core/memorysizes.h"

#include <QString>

namespace zentrik {

struct ProgramState;

// How much of one memory of the selected device an image fills. An image
// uses its memory up to and including its last cell that is not erased
// (0xFF): that is the room a chip needs to hold it, erased cells in between
// included. Data beyond the device counts too, so `used` may exceed `size`.
struct MemoryUsage
{
    int used = 0;  // flash: words, EEPROM: bytes
    int size = 0;  // the device's

    // Rounded to the nearest, but 0 only when nothing is used, 100 only when
    // exactly everything is and over 100 whenever the image does not fit:
    // a nearly full chip is never shown as full, nor a full one as fitting.
    int percent() const;
};

struct ImageUsage
{
    MemoryUsage flash;
    MemoryUsage eeprom;

    QString flashText() const;   // "FLASH 3,558 / 4,096 ワード (87 %)"
    QString eepromText() const;  // "EEPROM 512 / 512 バイト"
    QString text() const;        // both, in one line
};

// Both images against the selected device's sizes.
ImageUsage imageUsage(const ProgramState &state, MemorySizes sizes);

}
