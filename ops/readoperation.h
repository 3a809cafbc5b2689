// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandresult.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>

namespace zentrik {

struct OperationContext;

// Copies the chip's whole flash and EEPROM, as sized by the selected device,
// into the images; a Read that fails or is stopped leaves them as they were.
class ReadOperation
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ReadOperation)

public:
    explicit ReadOperation(OperationContext &context)
        : m_context(context)
    {
    }

    OperationResult run();

private:
    enum class Phase { Succeeded, Failed, WriterSilent };

    Phase readFlash();
    Phase readEeprom();
    void reportFlashFailure();

    OperationContext &m_context;
    QByteArray m_flash;
    QByteArray m_eeprom;
    // The last byte received; a byte that could not be read is stored as it.
    std::uint8_t m_lastByte = 0;
    // The failure of the read the writer fell silent on.
    QString m_silence;
};

}
