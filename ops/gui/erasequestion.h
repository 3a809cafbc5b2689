// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace zentrik {

// Asks before Erase wipes a chip nobody can vouch for: Yes erases, No (the
// default, and Escape) leaves it. `question` names the signature read.
bool askToErase(QWidget *owner, const QString &question);

}
