// SPDX-License-Identifier: MIT
#pragma once

#include "sim/chipwork.h"

#include <array>
#include <cstdint>

namespace zentrik {

class Chip;

// Carries out one four-byte instruction of the AT90S serial programming
// interface, as the universal commands ':' and '.' pass it through, and
// answers the byte the chip shifts out during the fourth byte followed by a
// carriage return. Unknown instructions shift out 0xFF.
Answer runSerialInstruction(Chip &chip, const std::array<std::uint8_t, 4> &instruction);

}
