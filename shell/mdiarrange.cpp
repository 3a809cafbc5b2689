// SPDX-License-Identifier: MIT
#include "shell/mdiarrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zentrik {

// Places an MDI area's child windows by hand in viewport pixels: one function shares the space
// among the visible, unminimized children, the other moves the minimized ones into a row.
void tileChildren(QMdiArea *area, Qt::Orientation stacking)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area->subWindowList()) {
        if (!window->isMinimized() && window->isVisible())
            windows << window;
    }
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows.at(i);
        // Restored first, so that the geometry set below is that of a normal window.
        if (window->isMaximized())
            window->showNormal();
        if (stacking == Qt::Vertical) {
            // Each edge is computed from the whole height, so rounding leaves no gap: height 100
            // with three windows gives tops 0, 33, 66 and heights 33, 33, 34.
            const int top = space.height() * i / count;
            window->setGeometry(0, top, space.width(), space.height() * (i + 1) / count - top);
        } else {
            const int left = space.width() * i / count;
            window->setGeometry(left, 0, space.width() * (i + 1) / count - left, space.height());
        }
    }
}

void arrangeIcons(QMdiArea *area)
{
    const QRect space = area->viewport()->rect();
    // The row starts at the left edge and does not wrap.
    int left = 0;
    for (QMdiSubWindow *window : area->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        window->move(left, space.height() - size.height());
        left += size.width();
    }
}

}
