// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zentrik {

// How much of each image a device has; zero for both while no device is selected.
struct MemorySizes
{
    std::int32_t flashWords = 0;
    std::int32_t eepromBytes = 0;
};

}
