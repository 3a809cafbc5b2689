// SPDX-License-Identifier: MIT
#include "windowbase/twips.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zentrik {

Twips::Twips(double dotsPerInch)
    : m_dotsPerInch(dotsPerInch > 0 ? dotsPerInch : 96.0)
{
}

Twips Twips::of(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : nullptr;
    return Twips(screen ? screen->logicalDotsPerInch() : 96.0);
}

int Twips::toPixels(double twips) const
{
    // A value edited by hand may be far beyond any screen: it stops at the
    // largest a widget can be, rather than wrapping round to a negative or a
    // random size, and leaves room for adding a place to a size.
    const double pixels = std::round(twips * m_dotsPerInch / kPerInch);
    return int(std::clamp(pixels, -double(kMaxPixels), double(kMaxPixels)));
}

double Twips::fromPixels(int pixels) const
{
    return pixels * kPerInch / m_dotsPerInch;
}

QPoint Twips::toPixels(double left, double top) const
{
    return {toPixels(left), toPixels(top)};
}

QSize Twips::sizeToPixels(double width, double height) const
{
    return {toPixels(width), toPixels(height)};
}

QRect Twips::rectToPixels(double left, double top, double width, double height) const
{
    return {toPixels(left, top), sizeToPixels(width, height)};
}

}
