// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace zentrik {

// The rules that keep restored windows where the user can reach them, in
// pixels. A top-level place is given as Qt sets one: the frame's top-left
// corner and the size inside the frame.

// Whether enough of a title bar (the top `titleBarHeight` pixels of
// `window`) lies inside `area` to take hold of it.
bool titleBarReachable(const QRect &window, int titleBarHeight, const QRect &area);

// A stored size, one dimension at a time: one below the smallest the window
// can be (zero, negative) was never the user's and gives way to the default.
QSize usableSize(const QSize &stored, const QSize &minimum, const QSize &defaults);

// The main window on the screens' available areas (the primary first):
// where no screen holds its title bar it goes to `defaultTopLeft`; then it
// is moved, and shrunk where it must, until the window with its `frame`
// lies inside the available area of the screen it is on. It never shrinks
// below `minimum`.
QRect fitOnScreens(const QRect &place, const QPoint &defaultTopLeft, const QMargins &frame, const QSize &minimum,
                   const QList<QRect> &screens);

// Whether a child's place in its area (from 0, 0) can be used: not smaller
// than `minimum`, not larger than the area, and enough of its title bar
// inside the area to take hold of it.
bool childPlaceUsable(const QRect &place, const QSize &minimum, int titleBarHeight, const QSize &area);

}
