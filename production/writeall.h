// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace zentrik {

// Writes every byte to the descriptor, through short writes and signals;
// false when the system refuses the rest.
bool writeAll(int fd, const QByteArray &bytes);

}
