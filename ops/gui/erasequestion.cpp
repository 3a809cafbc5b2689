// SPDX-License-Identifier: MIT
#include "ops/gui/erasequestion.h"

#include <QMessageBox>

namespace zentrik {

bool askToErase(QWidget *owner, const QString &question)
{
    QMessageBox box(QMessageBox::Warning, owner ? owner->window()->windowTitle() : QString(), question,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setObjectName(QStringLiteral("eraseQuestion"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}
