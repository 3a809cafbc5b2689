// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

namespace zentrik {

// Keeps the list of open child windows at the end of the Window menu: one
// numbered item per child, the active one ticked; choosing one activates it.
class WindowMenu : public QObject
{
    Q_OBJECT

public:
    WindowMenu(QMenu *menu, QMdiArea *area);

    // Rebuilds the list (the menu does so each time it opens).
    void refresh();

private:
    QMenu *m_menu;
    QMdiArea *m_area;
    QList<QAction *> m_listed;
};

}
