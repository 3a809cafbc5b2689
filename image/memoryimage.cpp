// SPDX-License-Identifier: MIT
#include "image/memoryimage.h"

#include "core/programstate.h"

namespace zentrik {

// Resets an image to its full size with every byte erased, whatever size or data it had before.
void clearFlashImage(ProgramState &state)
{
    state.flashImage.fill(char(kErasedByte), kFlashImageBytes);
}

void clearEepromImage(ProgramState &state)
{
    state.eepromImage.fill(char(kErasedByte), kEepromImageBytes);
}

}
