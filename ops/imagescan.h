// SPDX-License-Identifier: MIT
#pragma once

namespace zentrik {

struct ProgramState;

// Index of the last flash word among the first `words` with a byte other
// than 0xFF; -1 when all are blank.
int lastUsedFlashWord(const ProgramState &state, int words);
// Index of the last EEPROM byte among the first `bytes` other than 0xFF; -1
// when all are blank.
int lastUsedEepromByte(const ProgramState &state, int bytes);

}
