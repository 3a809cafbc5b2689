// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zentrik::bench {

// What the wire and the chip themselves need for one run's traffic, against
// zentrik-sim's defaults: every byte at 10 bits and 19200 bit/s, every
// write time, the erase, and the pauses the sequence itself prescribes (one
// second before the signature, 0.1 s after each "leave programming mode").
struct WireBound
{
    double seconds = 0;
    qsizetype bytes = 0;
    qsizetype exchanges = 0;
};

// From the bytes each side sent, as a line tap kept them.
WireBound wireBoundOf(const QByteArray &fromHost, const QByteArray &fromWriter);

}
