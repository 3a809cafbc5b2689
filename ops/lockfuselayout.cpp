// SPDX-License-Identifier: MIT
#include "ops/lockfuselayout.h"

#include <algorithm>

namespace zentrik {

namespace {

// Translates between the list indexes held in LockFuseChoices and the fuse and lock bytes
// exchanged with the chip. A constant table gives each fuse group its fields, base byte and lock
// pattern, and fuseLayoutFor picks the row. The compose functions turn choices into bytes to
// write, and the apply functions turn read bytes back into choices. Nothing is remembered here:
// the byte to fall back on comes in as an argument.
constexpr std::array<FuseField, 1> kFstrtFields{{{LockFuseChoices::Fstrt, 0x01, 0}}};
constexpr std::array<FuseField, 1> kRcenFields{{{LockFuseChoices::Rcen, 0x01, 0}}};
constexpr std::array<FuseField, 3> kBodFields{{
    {LockFuseChoices::ResetDelay, 0x07, 0},
    {LockFuseChoices::BodEnable, 0x08, 3},
    {LockFuseChoices::BodLevel, 0x10, 4},
}};

// Lock bits 7–6 of the combined "F" byte, or bits 2–1 of the lock byte.
constexpr std::array<std::uint8_t, 3> kHighLockBits{0x00, 0x40, 0xC0};
constexpr std::array<std::uint8_t, 3> kLowLockBits{0x00, 0x04, 0x06};

// The rows hold spans into the constant arrays above, so those must keep static lifetime as long
// as layouts are handed out by pointer.
const std::array<FuseLayout, 3> kLayouts{{
    {FuseGroup::Fstrt, 0xBE, kFstrtFields, false, 0xC0, kHighLockBits},
    {FuseGroup::Rcen, 0xBE, kRcenFields, false, 0xC0, kHighLockBits},
    {FuseGroup::Bod, 0xA0, kBodFields, true, 0x06, kLowLockBits},
}};

// "l" for list index 0 (no write, no verify), 1 (no write), 2 (unprotected).
constexpr std::array<std::uint8_t, 3> kLockBytes{0xF9, 0xFD, 0xFF};

}

const FuseLayout *fuseLayoutFor(FuseGroup group)
{
    const auto it = std::find_if(kLayouts.begin(), kLayouts.end(),
                                 [group](const FuseLayout &layout) { return layout.group == group; });
    return it == kLayouts.end() ? nullptr : &*it;
}

std::uint8_t composeFuseByte(const FuseLayout &layout, const LockFuseChoices &choices, std::uint8_t previous)
{
    // With the Bod layout and indexes 5, 1 and 0, the first field gives 0xA0 | 0x05 = 0xA5, the
    // second adds 0x08, and the result is 0xAD.
    std::uint8_t fuse = previous;
    bool first = true;
    for (const FuseField &field : layout.fields) {
        const int index = choices.index(field.choice);
        if (index >= 0) {
            const auto bits = static_cast<std::uint8_t>((index << field.shift) & field.mask);
            fuse = first ? std::uint8_t(layout.fuseBase | bits) : std::uint8_t(fuse | bits);
        }
        first = false;
    }
    return fuse;
}

std::uint8_t composeLockByte(const LockFuseChoices &choices, std::uint8_t previous)
{
    const int index = choices.index(LockFuseChoices::LockBit);
    return index >= 0 && index < int(kLockBytes.size()) ? kLockBytes[index] : previous;
}

void applyFuseByte(const FuseLayout &layout, std::uint8_t fuse, LockFuseChoices &choices)
{
    for (const FuseField &field : layout.fields)
        choices.setIndex(field.choice, (fuse & field.mask) >> field.shift);
}

void applyLockByte(const FuseLayout &layout, std::uint8_t lock, LockFuseChoices &choices)
{
    // In a combined byte the mask strips the fuse bits first: 0x41 & 0xC0 is 0x40, which is entry
    // 1 of the high lock bits.
    const auto masked = static_cast<std::uint8_t>(lock & layout.lockMask);
    const auto it = std::find(layout.lockValues.begin(), layout.lockValues.end(), masked);
    if (it != layout.lockValues.end())
        choices.setIndex(LockFuseChoices::LockBit, int(it - layout.lockValues.begin()));
}

}
