// SPDX-License-Identifier: MIT
#pragma once

#include "core/clock.h"
#include "link/programmerlink.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/scriptedport.h"

namespace zentrik::test {

// A link to a scripted writer on a clock that moves only when waited on.
struct LinkFixture
{
    LinkFixture()
    {
        port.configure(PortChoice::com(1));
        port.open();
        link.setEventHook([this] { ++eventRuns; });
    }

    ManualClock clock;
    ScriptedPort port{clock};
    RecordingReporter reporter;
    ProgrammerLink link{port, clock, reporter};
    int eventRuns = 0;
};

}
