// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace zentrik {

// The fixed-pitch font of the dumps, the device list and the editor fields:
// "ＭＳ ゴシック" where installed, otherwise a fixed-pitch font that has the
// Japanese glyphs, so columns line up and the half-width dot shows.
QFont fixedPitchFont(qreal pointSize = 9);

// The proportional font of the windows' texts, with Japanese glyphs.
QFont interfaceFont(qreal pointSize = 9);

}
