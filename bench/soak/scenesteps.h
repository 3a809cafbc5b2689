// SPDX-License-Identifier: MIT
#pragma once

namespace zentrik::soak {

struct SoakContext;

// What changes between commands without the program being asked: the chip
// in the socket is locked, pulled, swapped for another part or rewritten
// elsewhere; the user selects another device or loads other contents into
// the images.
void changeScene(SoakContext &context);

}
