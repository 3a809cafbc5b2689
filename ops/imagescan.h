// SPDX-License-Identifier: MIT
#pragma once

#include "ops/spans.h"

namespace zentrik {

struct ProgramState;

// Index of the last flash word among the first `words` with a byte other
// than 0xFF; -1 when all are blank.
int lastUsedFlashWord(const ProgramState &state, int words);
// Index of the last EEPROM byte among the first `bytes` other than 0xFF; -1
// when all are blank.
int lastUsedEepromByte(const ProgramState &state, int bytes);

// The runs of flash words with a byte other than 0xFF among the first `words`.
QList<Span> usedFlashSpans(const ProgramState &state, int words);
// The runs of EEPROM bytes other than 0xFF among the first `bytes`.
QList<Span> usedEepromSpans(const ProgramState &state, int bytes);

}
