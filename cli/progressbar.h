// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// The message dialog's bar as one line of text: "[#########-----------]  45%",
// `width` cells between the brackets, filled in proportion to where value
// stands between minimum and maximum (clamped to the ends).
QString progressBarText(double minimum, double value, double maximum, int width);

}
