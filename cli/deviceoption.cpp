// SPDX-License-Identifier: MIT
#include "cli/deviceoption.h"

#include "core/devicecatalogue.h"

namespace zentrik {

namespace {

// The short form of a list text.
QString deviceAlias(const QString &listText)
{
    qsizetype end = 0;
    while (end < listText.size() && listText.at(end).unicode() < 0x80 && listText.at(end).isLetterOrNumber())
        ++end;
    return listText.left(end);
}

}

std::optional<int> deviceListIndex(const QString &name)
{
    const auto devices = DeviceCatalogue::listed();
    for (int i = 0; i < int(devices.size()); ++i) {
        const QString text = devices[i].displayName();
        if (name.compare(text, Qt::CaseInsensitive) == 0 || name.compare(deviceAlias(text), Qt::CaseInsensitive) == 0)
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
        const QString alias = deviceAlias(text);
        lines << (alias == text ? text : QStringLiteral("%1  (%2)").arg(alias, text));
    }
    return lines;
}

}
