// SPDX-License-Identifier: MIT
#include "sim/chip.h"

namespace zentrik {

namespace {

// Simulates a chip's memories, lock bits and fuse bits as the writer reaches them. Reads and
// writes first check that a chip is present, then consult the lock bits, and wrap the address to
// the memory's size. Changes to the contents pass through changed(), which raises the revision a
// saver watches. The raw setters skip the write protection.
constexpr std::uint8_t kLb1 = 0x02;
constexpr std::uint8_t kLb2 = 0x04;
constexpr std::uint8_t kLockMask = kLb1 | kLb2;

// The chips leave the factory with the settings the device list starts with:
// FSTRT unprogrammed, RCEN programmed, BOD off at 2.7 V with the 64 ms start-up.
std::uint8_t factoryFuseBits(FuseGroup fuses)
{
    switch (fuses) {
    case FuseGroup::Fstrt:
        return 0xBF;
    case FuseGroup::Rcen:
        return 0xBE;
    case FuseGroup::Bod:
        return 0xBA;
    case FuseGroup::None:
        break;
    }
    return 0xFF;
}

}

// Without a model both memories are empty, so present() must be checked before an address is taken
// modulo their size.
Chip::Chip(const ChipModel *model)
    : m_model(model)
    , m_flash(model ? model->flashWords : 0, 0xFFFF)
    , m_eeprom(model ? model->eepromBytes : 0, kErased)
    , m_fuseBits(factoryFuseBits(model ? model->fuses : FuseGroup::None))
{
}

bool Chip::writeProtected() const
{
    return !(m_lockBits & kLb1);
}

// LB2 alone (0xFB) protects nothing; reading stops only when LB1 is programmed as well.
bool Chip::readProtected() const
{
    return !(m_lockBits & kLb1) && !(m_lockBits & kLb2);
}

// A locked chip answers every read with the low byte of the address read,
// which is how it tells the host it is locked (signature 00 01 02).
std::uint8_t Chip::protectedPattern(int byteAddress) const
{
    return std::uint8_t(byteAddress & 0xFF);
}

std::uint8_t Chip::signatureByte(int address) const
{
    if (!present())
        return kErased;
    if (readProtected())
        return protectedPattern(address);
    return m_model->signature.at(address % 3);
}

std::uint16_t Chip::readFlashWord(int wordAddress) const
{
    if (!present())
        return 0xFFFF;
    // Word 513 of a 512-word chip is word 1. The address must not be negative, as the remainder
    // would be negative too.
    const int word = wordAddress % m_flash.size();
    // Word 5 covers byte addresses 10 and 11, so a locked chip answers 0x0B0A.
    if (readProtected())
        return std::uint16_t(protectedPattern(2 * word + 1) << 8 | protectedPattern(2 * word));
    return m_flash.at(word);
}

void Chip::programFlashByte(int wordAddress, bool highByte, std::uint8_t value)
{
    if (!present() || writeProtected())
        return;
    std::uint16_t &word = m_flash[wordAddress % m_flash.size()];
    // The other byte's mask bits are all 1, so it is untouched. Programming the low byte 0x3C over
    // 0xFF0F leaves 0xFF0C.
    const std::uint16_t mask = highByte ? std::uint16_t(value << 8 | 0x00FF) : std::uint16_t(0xFF00 | value);
    if ((word & mask) != word) {
        word &= mask;
        changed();
    }
}

std::uint8_t Chip::readEeprom(int address) const
{
    if (!present())
        return kErased;
    const int index = address % m_eeprom.size();
    return readProtected() ? protectedPattern(index) : m_eeprom.at(index);
}

void Chip::writeEeprom(int address, std::uint8_t value)
{
    if (!present() || writeProtected())
        return;
    std::uint8_t &byte = m_eeprom[address % m_eeprom.size()];
    if (byte != value) {
        byte = value;
        changed();
    }
}

// Works on a locked chip too and is the way to unlock it. The fuse bits stay as they are.
void Chip::erase()
{
    if (!present())
        return;
    m_flash.fill(0xFFFF);
    m_eeprom.fill(kErased);
    m_lockBits = kNoLockBits;
    changed();
}

// ANDs the new bits into the old: 0xFD (LB1) followed by 0xFB (LB2) gives 0xF9, both programmed.
void Chip::programLockBits(std::uint8_t lockByte)
{
    // Lock bits can only be programmed; only an erase clears them again.
    setLockBits(m_lockBits & (lockByte | ~kLockMask));
}

// Replaces the lock bits outright, so unlike programLockBits() it can also clear them. Bits
// outside the mask are forced to 1: 0x00 becomes 0xF9.
void Chip::setLockBits(std::uint8_t lockByte)
{
    const std::uint8_t bits = std::uint8_t(lockByte | ~kLockMask);
    if (present() && bits != m_lockBits) {
        m_lockBits = bits;
        changed();
    }
}

// Lock bits do not stop this. Only the part's own fuse bits are taken over, the rest being fixed:
// on a Bod part 0x1A is kept as 0xBA.
void Chip::writeFuseBits(std::uint8_t fuseByte)
{
    if (!present())
        return;
    std::uint8_t bits = m_fuseBits;
    switch (m_model->fuses) {
    case FuseGroup::Fstrt:
    case FuseGroup::Rcen:
        bits = 0xBE | (fuseByte & 0x01);
        break;
    case FuseGroup::Bod:
        bits = 0xA0 | (fuseByte & 0x1F);
        break;
    case FuseGroup::None:
        break;
    }
    if (bits != m_fuseBits) {
        m_fuseBits = bits;
        changed();
    }
}

std::uint8_t Chip::lockFuseByte() const
{
    if (!present())
        return kErased;
    switch (m_model->fuses) {
    case FuseGroup::Fstrt:
    case FuseGroup::Rcen: {
        // Bit 7 LB1, bit 6 LB2, bit 0 the fuse; 1 = unprogrammed.
        const int lb1 = (m_lockBits & kLb1) ? 1 : 0;
        const int lb2 = (m_lockBits & kLb2) ? 1 : 0;
        // Unlocked with the fuse bit at 1 this gives 0xFF; programming LB1 turns it into 0x7F.
        return std::uint8_t(lb1 << 7 | lb2 << 6 | 0x3E | (m_fuseBits & 0x01));
    }
    case FuseGroup::Bod:
        // The lock bits where they are written: bit 2 LB2, bit 1 LB1.
        return m_lockBits;
    case FuseGroup::None:
        break;
    }
    return kErased;
}

std::uint8_t Chip::fuseByte() const
{
    return present() ? m_fuseBits : kErased;
}

// Surplus words are ignored and missing ones read as erased, so the memory keeps the model's size.
// The revision rises even if nothing differs.
void Chip::setFlash(const QList<std::uint16_t> &words)
{
    if (!present())
        return;
    for (int i = 0; i < m_flash.size(); ++i)
        m_flash[i] = i < words.size() ? words.at(i) : 0xFFFF;
    changed();
}

void Chip::setEeprom(const QList<std::uint8_t> &bytes)
{
    if (!present())
        return;
    for (int i = 0; i < m_eeprom.size(); ++i)
        m_eeprom[i] = i < bytes.size() ? bytes.at(i) : kErased;
    changed();
}

}
