// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace zentrik {

// Where a top-level window of `frame` goes so that its title bar (the top
// `titleBarHeight` pixels of the frame) lies on one of the `screens`. Where
// enough of it to take hold of already does, unchanged; otherwise moved as
// little as it takes to bring the whole title bar onto the nearest screen
// (a window wider than that screen keeps its left edge on it).
QPoint titleBarOnScreen(const QRect &frame, int titleBarHeight, const QList<QRect> &screens);

}
