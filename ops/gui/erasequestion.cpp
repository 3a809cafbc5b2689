// SPDX-License-Identifier: MIT
#include "ops/gui/erasequestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace zentrik {

namespace {

// The message window stays on top while a command runs, and window managers
// keep it above every other window of the program: only a window of its own
// stands above it. Beneath it the question would be hidden, and with it what
// is to be erased.
QWidget *standingAbove(QWidget *owner)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    }
    return owner;
}

}

bool askToErase(QWidget *owner, const QString &question)
{
    // On the heap: the window it stands above may go while it is open.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, owner ? owner->window()->windowTitle() : QString(), question,
                        QMessageBox::Yes | QMessageBox::No, standingAbove(owner));
    box->setObjectName(QStringLiteral("eraseQuestion"));
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    const bool yes = box->exec() == QMessageBox::Yes;
    delete box;
    return yes;
}

}
