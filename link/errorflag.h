// SPDX-License-Identifier: MIT
#pragma once

#include "link/outcome.h"

namespace zentrik {

// Whether any step of a phase failed. The phase starts it lowered, every
// failed step raises it, and only its owner lowers it again: loops over words
// and bytes go on after a failed command and the phase tests the flag once,
// at its end.
class ErrorFlag
{
public:
    void raise() { m_raised = true; }
    bool raised() const { return m_raised; }
    void clear() { m_raised = false; }

    // Passes a command's outcome on, raising the flag unless it is Good.
    Outcome note(Outcome outcome)
    {
        if (outcome != Outcome::Good)
            raise();
        return outcome;
    }

private:
    bool m_raised = false;
};

}
