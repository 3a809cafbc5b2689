// SPDX-License-Identifier: MIT
#include "core/windowfit.h"

#include <algorithm>

namespace zentrik {

namespace {

// Enough of a title bar to take hold of it.
constexpr int kGrabWidth = 100;

// What the frame adds to the inner size: both side edges in width, top and bottom in height.
QSize frameSize(const QMargins &frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

// Moves a span so that it ends inside the area, then so that it starts there. In an area from 0 to
// 1920, a span of 800 at 1900 moves to 1120. A span of 2000 would give the upper bound -80;
// std::max raises it to the area's start, since std::clamp needs ordered bounds, and the span
// starts at 0.
int clampedInto(int start, int length, int areaStart, int areaLength)
{
    return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

}

bool titleBarReachable(const QRect &window, int titleBarHeight, const QRect &area)
{
    const QRect shown = area.intersected(QRect(window.topLeft(), QSize(window.width(), titleBarHeight)));
    // Half the bar's height is enough: 15 rows of a 30 pixel bar. A window narrower than the grab
    // width must show its whole width. The last test refuses a window of no width or a bar of no
    // height, which would pass the comparisons as 0 >= 0.
    return 2 * shown.height() >= titleBarHeight && shown.width() >= std::min(window.width(), kGrabWidth)
           && !shown.isEmpty();
}

QSize usableSize(const QSize &stored, const QSize &minimum, const QSize &defaults)
{
    return {stored.width() >= minimum.width() ? stored.width() : defaults.width(),
            stored.height() >= minimum.height() ? stored.height() : defaults.height()};
}

QRect fitOnScreens(const QRect &place, const QPoint &defaultTopLeft, const QMargins &frame, const QSize &minimum,
                   const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return place;
    // A frame the window manager has not told yet still has a top edge.
    const int titleBar = std::max(frame.top(), 1);
    // The position is already the frame's corner, so only the size grows by the frame.
    const QRect outer(place.topLeft(), place.size() + frameSize(frame));
    QPoint topLeft = place.topLeft();
    const QRect *screen = nullptr;
    int shownWidth = 0;
    for (const QRect &candidate : screens) {
        const int width = candidate.intersected(QRect(outer.topLeft(), QSize(outer.width(), titleBar))).width();
        // The screen showing the widest piece of the title bar wins. The strict comparison keeps
        // the earlier screen on a tie, so the primary comes first.
        if (titleBarReachable(outer, titleBar, candidate) && width > shownWidth) {
            screen = &candidate;
            shownWidth = width;
        }
    }
    if (!screen) {
        topLeft = defaultTopLeft;
        const auto holder = std::find_if(screens.begin(), screens.end(),
                                         [&](const QRect &candidate) { return candidate.contains(topLeft); });
        // The default corner may itself lie on no screen; the first screen then takes the window,
        // and the clamping below brings it in.
        screen = holder == screens.end() ? &screens.first() : &*holder;
    }
    // The minimum is applied last, so it wins over a screen that is too small. The window may then
    // reach past the right or bottom edge, but its top-left corner stays on the screen.
    const QSize size = place.size().boundedTo(screen->size() - frameSize(frame)).expandedTo(minimum);
    const QSize outerSize = size + frameSize(frame);
    return {QPoint(clampedInto(topLeft.x(), outerSize.width(), screen->left(), screen->width()),
                   clampedInto(topLeft.y(), outerSize.height(), screen->top(), screen->height())),
            size};
}

bool childPlaceUsable(const QRect &place, const QSize &minimum, int titleBarHeight, const QSize &area)
{
    // The place may hang partly outside the area; only its size and the reach of its title bar
    // count.
    return place.width() >= minimum.width() && place.height() >= minimum.height() && place.width() <= area.width()
           && place.height() <= area.height() && titleBarReachable(place, titleBarHeight, QRect(QPoint(0, 0), area));
}

}
