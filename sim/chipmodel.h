// SPDX-License-Identifier: MIT
#pragma once

#include "core/devicecatalogue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace zentrik {

// What a chip in the writer's socket is: the facts its programming interface
// reveals. Kept as data, one row per part.
struct ChipModel
{
    const char *name;
    std::array<std::uint8_t, 3> signature;  // signature bytes at addresses 0, 1, 2
    int flashWords;
    int eepromBytes;
    FuseGroup fuses;
    const char *listText;  // the device list's text where it is more than the name (UTF-8); null otherwise
};

namespace ChipModels {

std::span<const ChipModel> all();
// By part name, case-insensitive ("at90s2313"), or by the device list's
// text ("AT90S1200 (外部ｸﾛｯｸ)" is an AT90S1200); null when unknown.
const ChipModel *find(const QString &name);

}

}
