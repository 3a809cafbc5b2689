// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

namespace zentrik {

struct OperationContext;

// Chip erase: flash, EEPROM and lock bits, whatever chip is in the socket.
class EraseOperation
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::EraseOperation)

public:
    explicit EraseOperation(OperationContext &context)
        : m_context(context)
    {
    }

    // True when every command succeeded. The images are not changed.
    bool run();
    // Tells the user the erase failed, in panel 1 and the dialog.
    void reportFailure();

private:
    OperationContext &m_context;
};

}
