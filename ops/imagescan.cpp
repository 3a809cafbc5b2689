// SPDX-License-Identifier: MIT
#include "ops/imagescan.h"

#include "core/programstate.h"

namespace zentrik {

namespace {

// Finds what is not erased in the flash image, by word, and in the EEPROM image, by byte. One byte
// that is not erased makes its flash word used: word 3 is bytes 6 and 7.
bool flashWordUsed(const ProgramState &state, int word)
{
    return state.flashByte(2 * word) != kErasedByte || state.flashByte(2 * word + 1) != kErasedByte;
}

}

int lastUsedFlashWord(const ProgramState &state, int words)
{
    // Going down from the end, the first hit is the last used word; a count of 0 skips the loop
    // and gives -1.
    for (int word = words - 1; word >= 0; --word) {
        if (flashWordUsed(state, word))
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

QList<Span> usedFlashSpans(const ProgramState &state, int words)
{
    return usedSpans(words, [&state](int word) { return flashWordUsed(state, word); });
}

QList<Span> usedEepromSpans(const ProgramState &state, int bytes)
{
    return usedSpans(bytes, [&state](int address) { return state.eepromByte(address) != kErasedByte; });
}

}
