// SPDX-License-Identifier: MIT
#pragma once

namespace zentrik {

struct ProgramState;

// Every entry of the image, the spare last index included, set to 0xFF.
void clearFlashImage(ProgramState &state);
void clearEepromImage(ProgramState &state);

// Where the byte at a HEX file's byte address lives in the flash image: the
// file is little-endian per word, the image holds the high byte first.
constexpr int flashIndexOfByteAddress(int address)
{
    return address ^ 1;
}

}
