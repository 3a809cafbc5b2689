// SPDX-License-Identifier: MIT
#pragma once

#include "core/verifydifferences.h"

#include <QJsonArray>

namespace zentrik {

// One object per difference, flash first: "memory" ("flash" or "eeprom"),
// "address" (in words or bytes), "file" and "chip" (the values, as numbers).
QJsonArray differenceObjects(const VerifyDifferences &differences);

}
