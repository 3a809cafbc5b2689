// SPDX-License-Identifier: MIT
#pragma once

#include "core/verifydifferences.h"
#include "link/errorflag.h"
#include "ops/commandresult.h"
#include "ops/spans.h"

#include <QCoreApplication>
#include <QStringList>

namespace zentrik {

struct OperationContext;

// Reads the chip back and compares it with the images; the differences
// found make the verify report. Standalone it checks the device first and
// compares the whole device; after Program it compares only up to the last
// used word and byte; after a fast Program it compares the words and bytes
// written and samples the stretches the erase was trusted with.
class VerifyOperation
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::VerifyOperation)

public:
    enum class Start { Standalone, AfterProgram, AfterFastProgram };

    explicit VerifyOperation(OperationContext &context)
        : m_context(context)
    {
    }

    // Done, DeviceRejected (standalone check), CommunicationFailed (either
    // phase) or VerifyMismatch. `earlierFailures`: what failed before the
    // verify (Program's writes); a verdict that would read as success is
    // followed by them, and the result is CommunicationFailed.
    OperationResult run(Start start, const QStringList &earlierFailures = {});

private:
    // Each fills its memory's part of `differences`.
    void compareFlash(const QList<Span> &spans, VerifyDifferences &differences);
    void compareEeprom(const QList<Span> &spans, VerifyDifferences &differences);
    CommandResult announceVerdict(const VerifyDifferences &differences, const QStringList &earlierFailures);

    OperationContext &m_context;
    ErrorFlag m_failed;  // the running phase's
    bool m_flashFailed = false;
};

}
