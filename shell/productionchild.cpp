// SPDX-License-Identifier: MIT
#include "shell/productionchild.h"

#include "shell/mainwindow.h"
#include "station/gui/productionwindow.h"
#include "windowbase/twips.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zentrik {

namespace {

// Where the window first opens inside the main window, in twips.
constexpr double kLeft = 300;
constexpr double kTop = 300;
constexpr double kWidth = 11000;
constexpr double kHeight = 8200;

}

ProductionChild::ProductionChild(MainWindow &window)
    : m_main(window)
{
    connect(window.action(Command::OpenProductionWindow), &QAction::triggered, this, [this] { open(); });
}

ProductionWindow *ProductionChild::window() const
{
    return m_child ? qobject_cast<ProductionWindow *>(m_child->widget()) : nullptr;
}

ProductionWindow *ProductionChild::open()
{
    // The QPointer turns null once WA_DeleteOnClose has destroyed a closed child, so the next
    // open() builds and connects a fresh window. One that still exists is only brought to the
    // front.
    if (!m_child) {
        auto *production = new ProductionWindow;
        m_child = m_main.mdiArea()->addSubWindow(production);
        m_child->setObjectName(QStringLiteral("frmProductionChild"));
        m_child->setAttribute(Qt::WA_DeleteOnClose);
        m_child->setGeometry(Twips::of(&m_main).rectToPixels(kLeft, kTop, kWidth, kHeight));
        connect(production, &ProductionWindow::holdChanged, &m_main, &MainWindow::setProductionHold);
        // Both connections end when the production window is destroyed, so reopening it does not
        // stack them up.
        connect(&m_main, &MainWindow::commandRunningChanged, production, &ProductionWindow::setMainCommandRunning);
        // The signal tells only of later changes; a window made while commands are already blocked
        // needs the present state set once.
        production->setMainCommandRunning(m_main.commandsBlocked());
    }
    m_child->show();
    m_main.mdiArea()->setActiveSubWindow(m_child);
    m_child->raise();
    return window();
}

ProductionWindow *ProductionChild::openJob(const QString &path)
{
    takeJob(path);
    return window();
}

QString ProductionChild::takeJob(const QString &path)
{
    ProductionWindow *production = open();
    // open() has to come first, as it makes sure m_child exists; maximizing before it would act on
    // a null pointer after a close.
    m_child->showMaximized();
    return production->takeJob(path);
}

}
