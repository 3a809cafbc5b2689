// SPDX-License-Identifier: MIT
#include "shell/screenplace.h"

#include <algorithm>
#include <limits>

namespace zentrik {

namespace {

// Enough of a title bar to take hold of it.
constexpr int kGrabWidth = 100;

}

QPoint titleBarOnScreen(const QRect &frame, int titleBarHeight, const QList<QRect> &screens)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), titleBarHeight));
    QPoint best = frame.topLeft();
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(titleBar);
        // The bar must show in its full height and by at least 100 pixels of width; a frame only
        // 60 wide must show all 60.
        if (shown.height() == titleBarHeight && shown.width() >= std::min(frame.width(), kGrabWidth))
            return frame.topLeft();
    }
    for (const QRect &screen : screens) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. On a screen from 0 to 1919, a frame 800 wide at 1500 has the bound 1120
        // and moves there.
        const int left = std::clamp(frame.left(), screen.left(),
                                    std::max(screen.left(), screen.right() + 1 - frame.width()));
        const int top = std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - titleBarHeight));
        const qint64 dx = left - frame.left();
        const qint64 dy = top - frame.top();
        // Squared distances order the same as real ones. On a tie the earlier screen stays.
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = {left, top};
        }
    }
    return best;
}

}
