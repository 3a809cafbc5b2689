// SPDX-License-Identifier: MIT
#include "sim/serialinstruction.h"

#include "sim/chip.h"

namespace zentrik {

namespace {

constexpr char kCr = 13;

Answer withOutput(std::uint8_t value, ChipWork work = ChipWork::None)
{
    return {QByteArray(1, char(value)) + kCr, work};
}

// 1010 1100 followed by the operation in the second byte.
Answer runWriteInstruction(Chip &chip, std::uint8_t operation)
{
    if ((operation & 0xE0) == 0x80) {
        chip.erase();
        return withOutput(0xFF, ChipWork::Erase);
    }
    if ((operation & 0xE0) == 0xE0) {
        chip.programLockBits(operation);
        return withOutput(0xFF);
    }
    if ((operation & 0xE0) == 0xA0) {
        chip.writeFuseBits(operation);
        return withOutput(0xFF);
    }
    // Programming Enable (0x53) echoes nothing useful in the fourth byte.
    return withOutput(0xFF);
}

}

Answer runSerialInstruction(Chip &chip, const std::array<std::uint8_t, 4> &instruction)
{
    const auto [op, b1, b2, b3] = instruction;
    const int address = b1 << 8 | b2;
    switch (op) {
    case 0x20:
        return withOutput(std::uint8_t(chip.readFlashWord(address) & 0xFF));
    case 0x28:
        return withOutput(std::uint8_t(chip.readFlashWord(address) >> 8));
    case 0x40:
    case 0x48:
        chip.programFlashByte(address, op == 0x48, b3);
        return withOutput(0xFF, ChipWork::FlashByte);
    case 0xA0:
        return withOutput(chip.readEeprom(address));
    case 0xC0:
        chip.writeEeprom(address, b3);
        return withOutput(0xFF, ChipWork::EepromByte);
    case 0x30:
        return withOutput(chip.signatureByte(b2 & 0x03));
    case 0x58:
        return withOutput(chip.lockFuseByte());
    case 0x50:
        return withOutput(chip.fuseByte());
    case 0xAC:
        return runWriteInstruction(chip, b1);
    default:
        return withOutput(0xFF);
    }
}

}
