// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

namespace zentrik {

class VirtualWriter;

// The hand at the writer's socket, for a bench that swaps chips while the
// writer runs. One line of the control:
//   out        takes the chip out: the socket is empty
//   out FILE   the same, keeping the chip taken out in FILE (as --state
//              saves it), so a bench can look at each chip of a batch
//   in         puts a fresh chip (erased, unlocked) of `usualPart` in
//   in PART    puts a fresh chip of that part in, e.g. a wrong one
// The writer's own state (programming mode, address) is left as it is.
class SocketChange
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::SocketChange)

public:
    // Empty when done, else why not (nothing changed).
    static QString apply(VirtualWriter &writer, const QString &line, const QString &usualPart);
};

}
