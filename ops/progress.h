// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

namespace zentrik {

// One step of a run over items 0 … last: the bar at `item` of `last`.
inline void showProgress(Reporter &reporter, int item, int last)
{
    reporter.showProgress(0, item, last);
}

}
