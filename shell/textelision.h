// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFontMetrics;

namespace zentrik {

// A text shortened to `width` pixels with "…". A file path in it gives up its
// middle first, so that the start (which command) and what follows the path
// (the reason) stay whole; only what still does not fit is cut at the end.
QString elideText(const QString &text, const QFontMetrics &metrics, int width);

}
