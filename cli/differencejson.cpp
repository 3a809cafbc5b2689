// SPDX-License-Identifier: MIT
#include "cli/differencejson.h"

#include <QJsonObject>

namespace zentrik {

// Flattens a verify's differences into one JSON array, keeping the order of each source list; no
// differences give an empty array.
QJsonArray differenceObjects(const VerifyDifferences &differences)
{
    QJsonArray array;
    for (const FlashDifference &difference : differences.flash) {
        array.append(QJsonObject{{QStringLiteral("memory"), QStringLiteral("flash")},
                                 {QStringLiteral("address"), difference.wordAddress},
                                 {QStringLiteral("file"), difference.original},
                                 {QStringLiteral("chip"), difference.read}});
    }
    // These objects have the same four keys as the flash ones, so a reader must look at "memory"
    // first: address 16 is a word number there and a byte number here.
    for (const EepromDifference &difference : differences.eeprom) {
        array.append(QJsonObject{{QStringLiteral("memory"), QStringLiteral("eeprom")},
                                 {QStringLiteral("address"), difference.address},
                                 {QStringLiteral("file"), difference.original},
                                 {QStringLiteral("chip"), difference.read}});
    }
    return array;
}

}
