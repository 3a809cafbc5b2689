// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace zentrik {

inline constexpr int kToolbarIconCount = 10;
inline constexpr int kToolbarIconSize = 32;

// Picture number 1–10 of the toolbar's image list, drawn at 32×32 (and twice
// that for high-resolution screens). Number 9 is in the list but no button
// uses it.
QIcon toolbarIcon(int imageNumber);

// The program's own icon, the one the package installs: the application's,
// every window's and the About box's picture.
QIcon programIcon();

}
