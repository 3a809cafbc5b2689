// SPDX-License-Identifier: MIT
#include "cli/deviceoption.h"

#include "core/devicecatalogue.h"

namespace zentrik {

// Resolves --device texts against the device catalogue and builds the help from the same list. The
// list is walked in order and the first match on list text or part name wins, so a part name
// shared by two entries would give the lower index.
std::optional<int> deviceListIndex(const QString &name)
{
    const auto devices = DeviceCatalogue::listed();
    for (int i = 0; i < int(devices.size()); ++i) {
        if (name.compare(devices[i].displayName(), Qt::CaseInsensitive) == 0
            || name.compare(devices[i].partName(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

bool isAutoDevice(const QString &name)
{
    return name.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
}

QStringList deviceNamesHelp()
{
    QStringList lines;
    for (const DeviceEntry &entry : DeviceCatalogue::listed()) {
        const QString text = entry.displayName();
        const QString part = entry.partName();
        lines << (part == text ? text : QStringLiteral("%1  (%2)").arg(part, text));
    }
    return lines;
}

}
