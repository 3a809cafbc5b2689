// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zentrik {

// Window places are kept in twips (1/1440 inch) so that a stored value means
// the same physical size on every screen; the screen's logical resolution
// turns them into pixels.
class Twips
{
public:
    static constexpr double kPerInch = 1440.0;
    // Pixels stop here, the largest a widget can be (Qt's QWIDGETSIZE_MAX).
    static constexpr int kMaxPixels = (1 << 24) - 1;

    explicit Twips(double dotsPerInch);
    // At the logical resolution of the screen the widget is on.
    static Twips of(const QWidget *widget);

    double dotsPerInch() const { return m_dotsPerInch; }

    // The nearest pixel, within ±kMaxPixels.
    int toPixels(double twips) const;
    double fromPixels(int pixels) const;
    QPoint toPixels(double left, double top) const;
    QSize sizeToPixels(double width, double height) const;
    QRect rectToPixels(double left, double top, double width, double height) const;

private:
    double m_dotsPerInch;
};

}
