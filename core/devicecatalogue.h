// SPDX-License-Identifier: MIT
#pragma once

#include "core/memorysizes.h"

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
    const char *name;  // exact list text (UTF-8), translated for display
    const char *part;  // the part's own name, never translated: "AT90S1200A"
    MemorySizes sizes;
    std::uint8_t deviceCode;  // the writer's own numbering, sent with 'T'
    FuseGroup fuseGroup;
    bool listed;                            // offered in the device list
    std::array<std::uint8_t, 3> signature;  // the chip's signature bytes at addresses 0, 1, 2

    QString displayName() const;
    QString partName() const { return QString::fromLatin1(part); }
};

namespace DeviceCatalogue {

// Every known device; the listed ones first, in list order.
std::span<const DeviceEntry> all();
// The devices of the list, index = list index = the stored "device" value.
std::span<const DeviceEntry> listed();
// The listed device at this index; null outside the list.
const DeviceEntry *atListIndex(int index);
// By part name, in any letter case ("at90s2313"); null for a part the catalogue does not know.
const DeviceEntry *findByPart(const QString &part);
// The list index of a part ("AT90S1200" is the first entry, "AT90S1200A" the
// second); none for a part the list does not offer.
std::optional<int> listIndexOfPart(const QString &part);
// The list indices of the devices whose chips answer with this signature, in
// list order: empty for a chip the list does not offer, two for the
// AT90S1200, whose two entries differ only in the clock the chip runs on.
QList<int> listIndicesOfSignature(const std::array<std::uint8_t, 3> &signature);
// The list texts of these entries, joined by " / "; empty for none.
QString listTextsOf(const QList<int> &indices);
// The flash size in words that a signature's middle byte names; none for a
// byte no size is known for.
std::optional<std::int16_t> flashWordsOfSignature(std::uint8_t middle);

}

}
