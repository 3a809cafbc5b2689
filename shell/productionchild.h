// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace zentrik {

class MainWindow;
class ProductionWindow;

// The production window as a child of the main window: opened from the
// Window menu or, for a station that starts straight into its job, with the
// job given on the command line. While it holds the writers (a locked job,
// or a run in work) the main window's device and file commands are off: a
// command of the main window on a writer of the run would garble both; and
// while one of the main window's commands runs, a run cannot start.
class ProductionChild : public QObject
{
    Q_OBJECT

public:
    explicit ProductionChild(MainWindow &window);

    // Shows the window, making it first when it is closed.
    ProductionWindow *open();
    // Opens the window maximized with the job loaded.
    ProductionWindow *openJob(const QString &path);
    // The same for a job handed over by a second start, which the window may
    // refuse (ProductionWindow::takeJob): returns why, or nothing.
    QString takeJob(const QString &path);
    // Null while the window is closed.
    ProductionWindow *window() const;

private:
    MainWindow &m_main;
    QPointer<QMdiSubWindow> m_child;
};

}
