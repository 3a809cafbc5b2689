// SPDX-License-Identifier: MIT
#include "ops/imagescan.h"

#include "core/programstate.h"

namespace zentrik {

int lastUsedFlashWord(const ProgramState &state, int words)
{
    for (int word = words - 1; word >= 0; --word) {
        if (state.flashByte(2 * word) != kErasedByte || state.flashByte(2 * word + 1) != kErasedByte)
            return word;
    }
    return -1;
}

int lastUsedEepromByte(const ProgramState &state, int bytes)
{
    for (int address = bytes - 1; address >= 0; --address) {
        if (state.eepromByte(address) != kErasedByte)
            return address;
    }
    return -1;
}

}
