// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

namespace zentrik {

// The board-modification guide frmIndex, "ボードの修正": what 8- and 28-pin
// chips need, around a drawing of the writer board.
class GuideDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GuideDialog(QWidget *parent = nullptr);
};

}
