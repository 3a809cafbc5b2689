// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandresult.h"

#include <QCoreApplication>

namespace zentrik {

struct OperationContext;

// How Program treats the words and bytes the erase left blank.
enum class ProgramMode {
    // Every flash word up to the last used one is written and verified.
    Full,
    // After an erase that succeeded, flash words of 0xFFFF are not written
    // (the address is selected again after each stretch of them), and the
    // verify reads back what was written and samples the rest: the first
    // and last word and byte of each blank stretch, so also the last word of
    // the flash and the last EEPROM byte.
    Fast,
};

// Writes the used part of both images into a freshly erased chip and
// verifies it: flash words up to the last used one, and only the EEPROM
// bytes that differ from the erased 0xFF.
class ProgramOperation
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ProgramOperation)

public:
    explicit ProgramOperation(OperationContext &context)
        : m_context(context)
    {
    }

    // `chipErased`: the erase run just before succeeded; without it the
    // fast mode has nothing to trust and the full sequence runs. Done when
    // both images were blank after a good erase (nothing to write) or when
    // both phases and the verify succeeded.
    OperationResult run(bool chipErased, ProgramMode mode = ProgramMode::Full);

private:
    bool writeFlash(bool fast);
    bool writeEeprom();

    OperationContext &m_context;
    // How many flash words and EEPROM bytes this run writes: through the last used one.
    int m_flashWords = 0;
    int m_eepromBytes = 0;
};

}
