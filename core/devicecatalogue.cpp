// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>

namespace zentrik {

namespace {

constexpr std::array<DeviceEntry, 11> kDevices{{
    {QT_TRANSLATE_NOOP("DeviceCatalogue", "AT90S1200 (外部ｸﾛｯｸ)"), 512, 64, 0x11, FuseGroup::None, true, {0x1E, 0x90, 0x01}},
    {QT_TRANSLATE_NOOP("DeviceCatalogue", "AT90S1200A(内部RCｸﾛｯｸ1MHz)"), 512, 64, 0x11, FuseGroup::None, true, {0x1E, 0x90, 0x01}},
    {"AT90S2313", 1024, 128, 0x21, FuseGroup::None, true, {0x1E, 0x91, 0x01}},
    {"AT90S2323", 1024, 128, 0x11, FuseGroup::Fstrt, true, {0x1E, 0x91, 0x02}},
    {"AT90S2333", 1024, 128, 0x22, FuseGroup::Bod, true, {0x1E, 0x91, 0x05}},
    {"AT90S2343", 1024, 128, 0x11, FuseGroup::Rcen, true, {0x1E, 0x91, 0x03}},
    {"AT90S4414", 2048, 256, 0x21, FuseGroup::None, true, {0x1E, 0x92, 0x01}},
    {"AT90S4433", 2048, 256, 0x22, FuseGroup::Bod, true, {0x1E, 0x92, 0x03}},
    {"AT90S8515", 4096, 512, 0x21, FuseGroup::None, true, {0x1E, 0x93, 0x01}},
    {"AT90S8535", 4096, 512, 0x22, FuseGroup::Fstrt, true, {0x1E, 0x93, 0x03}},
    // Known, but not offered in the list.
    {"AT90S4434", 2048, 256, 0x22, FuseGroup::Fstrt, false, {0x1E, 0x92, 0x02}},
}};

constexpr int kListedCount = 10;

}

QString DeviceEntry::displayName() const
{
    return QCoreApplication::translate("DeviceCatalogue", name);
}

namespace DeviceCatalogue {

std::span<const DeviceEntry> all()
{
    return kDevices;
}

std::span<const DeviceEntry> listed()
{
    return std::span<const DeviceEntry>(kDevices).first(kListedCount);
}

const DeviceEntry *findByName(const QString &name)
{
    const auto it = std::find_if(kDevices.begin(), kDevices.end(),
                                 [&](const DeviceEntry &entry) { return entry.displayName() == name; });
    return it == kDevices.end() ? nullptr : &*it;
}

std::optional<int> listIndexOf(const QString &name)
{
    const auto devices = listed();
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices[i].displayName() == name)
            return i;
    }
    return std::nullopt;
}

QList<int> listIndicesOfSignature(const std::array<std::uint8_t, 3> &signature)
{
    QList<int> indices;
    const auto devices = listed();
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices[i].signature == signature)
            indices << i;
    }
    return indices;
}

QString listTextsOf(const QList<int> &indices)
{
    QStringList texts;
    for (int index : indices)
        texts << listed()[index].displayName();
    return texts.join(QStringLiteral(" / "));
}

}

}
