// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandresult.h"

#include <QCoreApplication>

namespace zentrik {

struct OperationContext;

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

    // `chipErased`: the erase run just before succeeded. Done when both
    // images were blank after a good erase (nothing to write) or when both
    // phases and the verify succeeded.
    CommandResult run(bool chipErased);

private:
    bool writeFlash();
    bool writeEeprom();

    OperationContext &m_context;
};

}
