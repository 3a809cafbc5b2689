// SPDX-License-Identifier: MIT
#pragma once

class QProcess;

namespace zentrik::test {

// How long a helper process gets to start, or to end when asked.
inline constexpr int kChildMilliseconds = 10000;

// Ends a helper process the tests started: asked first, killed if it will
// not go.
void endChild(QProcess &process);

}
