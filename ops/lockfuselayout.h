// SPDX-License-Identifier: MIT
#pragma once

#include "core/devicecatalogue.h"
#include "core/lockfusechoices.h"

#include <array>
#include <cstdint>
#include <span>

namespace zentrik {

// Where a fuse choice sits in its byte: list index = (byte & mask) >> shift.
struct FuseField
{
    LockFuseChoices::Choice choice;
    std::uint8_t mask;
    int shift;
};

// The lock and fuse bytes of one fuse group. Devices without fuses (group
// None) have no layout: they write only the lock byte and read nothing.
struct FuseLayout
{
    FuseGroup group;
    // The byte the first field's choice is added to; later fields are ORed in.
    std::uint8_t fuseBase;
    std::span<const FuseField> fields;
    // True: the fuses come with "r" and the lock with "F"; false: one "F"
    // byte carries both.
    bool separateLockRead;
    std::uint8_t lockMask;
    // The masked lock bits of list index 0, 1 and 2; any other value selects nothing.
    std::array<std::uint8_t, 3> lockValues;
};

const FuseLayout *fuseLayoutFor(FuseGroup group);

// The bytes "f" and "l" carry. A choice with nothing selected leaves the
// byte as `previous` had it for that step.
std::uint8_t composeFuseByte(const FuseLayout &layout, const LockFuseChoices &choices, std::uint8_t previous);
std::uint8_t composeLockByte(const LockFuseChoices &choices, std::uint8_t previous);

// Select the choices a read byte names, in the layout's order; lock bits
// with no matching entry leave the lock list as it is.
void applyFuseByte(const FuseLayout &layout, std::uint8_t fuse, LockFuseChoices &choices);
void applyLockByte(const FuseLayout &layout, std::uint8_t lock, LockFuseChoices &choices);

}
