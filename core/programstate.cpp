// SPDX-License-Identifier: MIT
#include "core/programstate.h"

namespace zentrik {

ProgramState::ProgramState()
    : flashImage(kFlashImageBytes, char(kErasedByte))
    , eepromImage(kEepromImageBytes, char(kErasedByte))
{
}

}
