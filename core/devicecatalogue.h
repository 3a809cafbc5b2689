#pragma once

#include <QString>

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

}

}
