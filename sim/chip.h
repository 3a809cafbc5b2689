// SPDX-License-Identifier: MIT
#pragma once

#include "sim/chipmodel.h"

#include <QList>

#include <array>
#include <cstdint>

namespace zentrik {

// The chip in the writer's socket, or an empty socket, as seen through its
// serial programming interface: flash that programming can only clear bits
// of until the next erase, EEPROM that erases each byte before writing it,
// two lock bits and the part's fuse bits.
//
// Lock bits travel in the layout of the 'l' byte: LB1 at bit 1, LB2 at bit
// 2, 0 = programmed (0xF9 both, 0xFD LB1 only, 0xFF none). With LB1
// programmed the memories can no longer be written; with both, they can no
// longer be read either and every read gives the protected pattern.
class Chip
{
public:
    static constexpr std::uint8_t kErased = 0xFF;
    static constexpr std::uint8_t kNoLockBits = 0xFF;

    explicit Chip(const ChipModel *model = nullptr);

    const ChipModel *model() const { return m_model; }
    bool present() const { return m_model != nullptr; }
    bool writeProtected() const;
    bool readProtected() const;

    // The interface the writer works through. Addresses wrap at the memory's
    // size, as the chip ignores the address bits it does not have.
    std::uint8_t signatureByte(int address) const;
    std::uint16_t readFlashWord(int wordAddress) const;
    void programFlashByte(int wordAddress, bool highByte, std::uint8_t value);
    std::uint8_t readEeprom(int address) const;
    void writeEeprom(int address, std::uint8_t value);
    void erase();
    void programLockBits(std::uint8_t lockByte);
    void writeFuseBits(std::uint8_t fuseByte);
    // The 'F' reply: lock and fuse bits in the part's read layout.
    std::uint8_t lockFuseByte() const;
    // The 'r' reply: the fuse bits in the layout they are written in.
    std::uint8_t fuseByte() const;

    // Raw contents, for the state file and for tests.
    const QList<std::uint16_t> &flash() const { return m_flash; }
    const QList<std::uint8_t> &eeprom() const { return m_eeprom; }
    std::uint8_t lockBits() const { return m_lockBits; }
    void setFlash(const QList<std::uint16_t> &words);
    void setEeprom(const QList<std::uint8_t> &bytes);
    void setLockBits(std::uint8_t lockByte);

    // Counts the changes of the contents, so a saver can tell when to save.
    quint64 revision() const { return m_revision; }

private:
    std::uint8_t protectedPattern(int byteAddress) const;
    void changed() { ++m_revision; }

    const ChipModel *m_model;
    QList<std::uint16_t> m_flash;
    QList<std::uint8_t> m_eeprom;
    std::uint8_t m_lockBits = kNoLockBits;
    std::uint8_t m_fuseBits;
    quint64 m_revision = 0;
};

}
