// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zentrik {

// Which lock/fuse controls of the settings window apply to a device.
enum class FuseGroup { None, Fstrt, Rcen, Bod };

struct DeviceEntry
{
    const char *name;          // exact list text (UTF-8)
    std::int32_t flashSizeWords;
    std::int32_t eepromSizeBytes;
    std::uint8_t deviceCode;   // the writer's own numbering, sent with 'T'
    FuseGroup fuseGroup;
    bool listed;               // offered in the device list
    std::array<std::uint8_t, 3> signature;  // the chip's signature bytes at addresses 0, 1, 2

    QString displayName() const;
};

namespace DeviceCatalogue {

// Every known device; the listed ones first, in list order.
std::span<const DeviceEntry> all();
// The devices of the list, index = list index = the stored "device" value.
std::span<const DeviceEntry> listed();
// Whole text against whole text.
const DeviceEntry *findByName(const QString &name);
std::optional<int> listIndexOf(const QString &name);
// The list indices of the devices whose chips answer with this signature, in
// list order: empty for a chip the list does not offer, two for the
// AT90S1200, whose two entries differ only in the clock the chip runs on.
QList<int> listIndicesOfSignature(const std::array<std::uint8_t, 3> &signature);
// The list texts of these entries, joined by " / "; empty for none.
QString listTextsOf(const QList<int> &indices);

}

}
