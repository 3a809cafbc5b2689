// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QMdiArea;

namespace zentrik {

// The hidden Window-menu commands that Qt's area has no call for.
// Vertical stacks the normal children one above the other at full width,
// Horizontal puts them side by side at full height.
void tileChildren(QMdiArea *area, Qt::Orientation stacking);
// Lines the minimized children up along the bottom of the area.
void arrangeIcons(QMdiArea *area);

}
