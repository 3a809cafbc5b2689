// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QWidget>

namespace zentrik {

// The writer board as the guide draws it: connector CN1 with its six pin
// names, the ZIP socket with the places of 8-, 20- and 40-pin chips, the
// red connections an 8-pin chip needs, and the added 28-pin socket with its
// 4 MHz oscillator. Drawn to scale in whatever size the widget has.
class BoardDrawing : public QWidget
{
    Q_OBJECT

public:
    explicit BoardDrawing(QWidget *parent = nullptr);

    // The pin names of CN1, top to bottom, as one label: joined by CR LF.
    static QString pinLabelText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}
