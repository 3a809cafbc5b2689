// SPDX-License-Identifier: MIT
#include "shell/windowmenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace zentrik {

// Rebuilds the window list whenever the menu is about to open, so titles, order and the tick are
// current without following the children. m_listed holds just what refresh() added, leaving the
// menu's other items alone.
WindowMenu::WindowMenu(QMenu *menu, QMdiArea *area)
    : QObject(menu)
    , m_menu(menu)
    , m_area(area)
{
    connect(m_menu, &QMenu::aboutToShow, this, &WindowMenu::refresh);
}

void WindowMenu::refresh()
{
    // Includes the separator; deleting an action also takes it out of the menu.
    qDeleteAll(m_listed);
    m_listed.clear();
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    if (windows.isEmpty())
        return;
    m_listed << m_menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        QString text = window->windowTitle();
        // A single ampersand would be taken as a mnemonic mark.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(text)
                                                      : QStringLiteral("%1 %2").arg(number).arg(text));
        item->setCheckable(true);
        item->setChecked(window == m_area->activeSubWindow());
        // The child may be deleted before its item is rebuilt, which the QPointer detects.
        connect(item, &QAction::triggered, m_area, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                m_area->setActiveSubWindow(window);
        });
        m_listed << item;
    }
}

}
