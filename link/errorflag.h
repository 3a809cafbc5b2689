// SPDX-License-Identifier: MIT
#pragma once

#include "link/outcome.h"

namespace zentrik {

// Whether any step of a phase failed. The phase starts it lowered, every
// failed step raises it, and only its owner lowers it again: loops over words
// and bytes go on after a failed command and the phase tests the flag once,
// at its end. It keeps the failure text of the last writer command that
// raised it, the reason the phase failed when nothing else says so.
class ErrorFlag
{
public:
    void raise() { m_raised = true; }
    bool raised() const { return m_raised; }
    void clear()
    {
        m_raised = false;
        m_failure.clear();
    }
    // Empty when no writer command with a text raised it.
    const QString &failure() const { return m_failure; }

    // Passes a command's outcome on, raising the flag unless it is Good.
    Outcome note(const LinkOutcome &outcome)
    {
        if (!outcome.good())
            raise();
        if (!outcome.failure.isEmpty())
            m_failure = outcome.failure;
        return outcome.outcome;
    }

private:
    bool m_raised = false;
    QString m_failure;
};

}
