// SPDX-License-Identifier: MIT
#include "bench/support/wirebound.h"

#include "tests/cli/linetap.h"

#include <QList>

namespace zentrik::bench {

namespace {

constexpr double kByteSeconds = 10.0 / 19200.0;
// zentrik-sim's defaults, which are the AT90S parts' own times at 5 V.
constexpr double kFlashByteSeconds = 0.004;
constexpr double kEepromByteSeconds = 0.004;
constexpr double kEraseSeconds = 0.020;
// Pauses of the sequence itself.
constexpr double kSignatureWaitSeconds = 1.0;
constexpr double kAfterLeaveSeconds = 0.1;

}

WireBound wireBoundOf(const QByteArray &fromHost, const QByteArray &fromWriter)
{
    WireBound bound;
    bound.bytes = fromHost.size() + fromWriter.size();
    bound.seconds = bound.bytes * kByteSeconds;
    const QList<QByteArray> commands = test::LineTap::commands(fromHost);
    bound.exchanges = commands.size();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        switch (commands.at(i).at(0)) {
        case 'c':
        case 'C':
            bound.seconds += kFlashByteSeconds;
            break;
        case 'D':
            bound.seconds += kEepromByteSeconds;
            break;
        case 'e':
            bound.seconds += kEraseSeconds;
            break;
        case 'L':
            bound.seconds += kAfterLeaveSeconds;
            break;
        case 's':
            // The device check reads the signature one second after entering programming mode.
            if (i > 0 && commands.at(i - 1) == "P")
                bound.seconds += kSignatureWaitSeconds;
            break;
        default:
            break;
        }
    }
    return bound;
}

}
