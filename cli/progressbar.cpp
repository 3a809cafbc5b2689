// SPDX-License-Identifier: MIT
#include "cli/progressbar.h"

#include <algorithm>
#include <cmath>

namespace zentrik {

// Draws a value's position in a range as a text bar.
QString progressBarText(double minimum, double value, double maximum, int width)
{
    const double span = maximum - minimum;
    // An empty or reversed range counts as complete, which also avoids dividing by zero.
    const double fraction = span > 0 ? std::clamp((value - minimum) / span, 0.0, 1.0) : 1.0;
    // Rounds down: one third of 20 cells fills 6 and reads 33%.
    const int filled = int(std::floor(fraction * width));
    const int percent = int(std::floor(fraction * 100));
    return QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('-'))
           + QStringLiteral("] %1%").arg(percent, 3);
}

}
