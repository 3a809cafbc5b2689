#pragma once

#include "link/errorflag.h"
#include "ops/commandresult.h"

#include <QCoreApplication>

namespace zentrik {

class VerifyReport;
struct OperationContext;

// Reads the chip back and compares it with the images, writing every
// difference into the verify report. Standalone (VerifyStandalone true) it
// checks the device first and compares the whole device; after Program it
// compares only up to the last used word and byte.
class VerifyOperation
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::VerifyOperation)

public:
    explicit VerifyOperation(OperationContext &context)
        : m_context(context)
    {
    }

    // Done, DeviceRejected (standalone check), CommunicationFailed (either
    // phase) or VerifyMismatch.
    CommandResult run();

private:
    void compareFlash(VerifyReport &report);
    void compareEeprom(VerifyReport &report, bool standalone);
    CommandResult announceVerdict();

    OperationContext &m_context;
    ErrorFlag m_failed;  // the running phase's
    bool m_flashFailed = false;
    bool m_flashMismatch = false;
    bool m_eepromMismatch = false;
};

}
