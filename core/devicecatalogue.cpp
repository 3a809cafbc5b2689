// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>

namespace zentrik {

namespace {

// Keeps the known parts in one fixed table and answers lookups by list index, part name and
// signature. Row order matters: the offered devices form the front of the table, so a row's
// position there is also its list index. Searching by part name covers the whole table, while
// index and signature lookups see only the offered rows. Entries are handed out as pointers or
// spans into static storage, so callers never own or free them.
constexpr std::array<DeviceEntry, 11> kDevices{{
    {QT_TRANSLATE_NOOP("DeviceCatalogue", "AT90S1200 (外部ｸﾛｯｸ)"),
     "AT90S1200",
     {512, 64},
     0x11,
     FuseGroup::None,
     true,
     {0x1E, 0x90, 0x01}},
    {QT_TRANSLATE_NOOP("DeviceCatalogue", "AT90S1200A(内部RCｸﾛｯｸ1MHz)"),
     "AT90S1200A",
     {512, 64},
     0x11,
     FuseGroup::None,
     true,
     {0x1E, 0x90, 0x01}},
    {"AT90S2313", "AT90S2313", {1024, 128}, 0x21, FuseGroup::None, true, {0x1E, 0x91, 0x01}},
    {"AT90S2323", "AT90S2323", {1024, 128}, 0x11, FuseGroup::Fstrt, true, {0x1E, 0x91, 0x02}},
    {"AT90S2333", "AT90S2333", {1024, 128}, 0x22, FuseGroup::Bod, true, {0x1E, 0x91, 0x05}},
    {"AT90S2343", "AT90S2343", {1024, 128}, 0x11, FuseGroup::Rcen, true, {0x1E, 0x91, 0x03}},
    {"AT90S4414", "AT90S4414", {2048, 256}, 0x21, FuseGroup::None, true, {0x1E, 0x92, 0x01}},
    {"AT90S4433", "AT90S4433", {2048, 256}, 0x22, FuseGroup::Bod, true, {0x1E, 0x92, 0x03}},
    {"AT90S8515", "AT90S8515", {4096, 512}, 0x21, FuseGroup::None, true, {0x1E, 0x93, 0x01}},
    {"AT90S8535", "AT90S8535", {4096, 512}, 0x22, FuseGroup::Fstrt, true, {0x1E, 0x93, 0x03}},
    // Known, but not offered in the list.
    {"AT90S4434", "AT90S4434", {2048, 256}, 0x22, FuseGroup::Fstrt, false, {0x1E, 0x92, 0x02}},
}};

// Must equal the number of leading rows marked as listed. A new offered device needs this count
// raised, and a row inserted before others shifts their indices, which are also the stored device
// values.
constexpr int kListedCount = 10;

struct SignatureSize
{
    std::uint8_t middle;
    std::int16_t words;
};

// The signature's middle byte names the flash size. 0x97 is not a larger
// part: the writer reports it for 1024-word chips.
constexpr std::array<SignatureSize, 5> kSignatureSizes{{
    {0x90, 512},
    {0x91, 1024},
    {0x92, 2048},
    {0x93, 4096},
    {0x97, 1024},
}};

}

QString DeviceEntry::displayName() const
{
    // The context must match the one in the table's QT_TRANSLATE_NOOP marks. A name without a
    // translation comes back as it stands.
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

const DeviceEntry *atListIndex(int index)
{
    const auto devices = listed();
    return index >= 0 && index < int(devices.size()) ? &devices[index] : nullptr;
}

const DeviceEntry *findByPart(const QString &part)
{
    const auto it = std::find_if(kDevices.begin(), kDevices.end(), [&](const DeviceEntry &entry) {
        // Compares whole names, so "at90s1200" finds AT90S1200 and not AT90S1200A.
        return part.compare(QLatin1String(entry.part), Qt::CaseInsensitive) == 0;
    });
    return it == kDevices.end() ? nullptr : &*it;
}

std::optional<int> listIndexOfPart(const QString &part)
{
    const DeviceEntry *entry = findByPart(part);
    // The pointer's distance from the table's start is the list index. AT90S4434 is found but not
    // listed, so it gives none.
    return entry && entry->listed ? std::optional<int>(int(entry - kDevices.data())) : std::nullopt;
}

QList<int> listIndicesOfSignature(const std::array<std::uint8_t, 3> &signature)
{
    QList<int> indices;
    const auto devices = listed();
    for (int i = 0; i < int(devices.size()); ++i) {
        // All three bytes must match: 1E 90 01 gives indices 0 and 1, while 1E 92 02 gives an
        // empty list.
        if (devices[i].signature == signature)
            indices << i;
    }
    return indices;
}

QString listTextsOf(const QList<int> &indices)
{
    QStringList texts;
    // The indices must lie within the list, as the span does not check them.
    for (int index : indices)
        texts << listed()[index].displayName();
    return texts.join(QStringLiteral(" / "));
}

std::optional<std::int16_t> flashWordsOfSignature(std::uint8_t middle)
{
    // 0x93 gives 4096 words; a byte missing from the table, such as 0x94, gives none.
    const auto it = std::find_if(kSignatureSizes.begin(), kSignatureSizes.end(),
                                 [middle](const SignatureSize &entry) { return entry.middle == middle; });
    return it == kSignatureSizes.end() ? std::nullopt : std::optional<std::int16_t>(it->words);
}

}

}
