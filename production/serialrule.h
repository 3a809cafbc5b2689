// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentrik {

// Where and how each chip's serial number goes into its EEPROM image copy.
struct SerialRule
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::SerialRule)

public:
    enum class Order { Little, Big };
    enum class Format {
        Binary,  // the number in `bytes` bytes
        Ascii,   // decimal digits, zero-padded to `bytes` digits, the first digit first
        Bcd,     // two decimal digits a byte, the higher digit in the high nibble
    };

    static constexpr int kMaxBytes = 8;

    int address = 0;  // in the EEPROM
    int bytes = 4;    // 1 … kMaxBytes
    Order order = Order::Little;
    Format format = Format::Binary;
    std::uint64_t start = 0;
    std::uint64_t step = 1;
    QString counterPath;  // the file that holds the next number

    // The highest number `bytes` can hold in this format.
    std::uint64_t largest() const;
    bool fits(std::uint64_t number) const { return number <= largest(); }

    // The bytes as they go into the EEPROM from `address` on; empty when the number does not fit.
    QByteArray encode(std::uint64_t number) const;

    // Why the rule's bytes cannot go into this EEPROM image of a device with
    // `eepromBytes` bytes: beyond the device, or over data the data file sets
    // (not 0xFF). Empty when they can.
    QString placeError(const QByteArray &eepromImage, int eepromBytes) const;

    // Writes the number's bytes into the image; false (image untouched) when it does not fit.
    bool write(std::uint64_t number, QByteArray &eepromImage) const;
};

std::optional<SerialRule::Order> serialOrderNamed(const QString &name);
std::optional<SerialRule::Format> serialFormatNamed(const QString &name);

}
