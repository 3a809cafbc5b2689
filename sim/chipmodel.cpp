// SPDX-License-Identifier: MIT
#include "sim/chipmodel.h"

#include <QRegularExpression>

#include <algorithm>

namespace zentrik {

namespace {

constexpr std::array<ChipModel, 11> kModels{{
    {"AT90S1200", {0x1E, 0x90, 0x01}, 512, 64, FuseGroup::None},
    // The internal-RC variant reports the same signature.
    {"AT90S1200A", {0x1E, 0x90, 0x01}, 512, 64, FuseGroup::None},
    {"AT90S2313", {0x1E, 0x91, 0x01}, 1024, 128, FuseGroup::None},
    {"AT90S2323", {0x1E, 0x91, 0x02}, 1024, 128, FuseGroup::Fstrt},
    {"AT90S2333", {0x1E, 0x91, 0x05}, 1024, 128, FuseGroup::Bod},
    {"AT90S2343", {0x1E, 0x91, 0x03}, 1024, 128, FuseGroup::Rcen},
    {"AT90S4414", {0x1E, 0x92, 0x01}, 2048, 256, FuseGroup::None},
    {"AT90S4433", {0x1E, 0x92, 0x03}, 2048, 256, FuseGroup::Bod},
    {"AT90S4434", {0x1E, 0x92, 0x02}, 2048, 256, FuseGroup::Fstrt},
    {"AT90S8515", {0x1E, 0x93, 0x01}, 4096, 512, FuseGroup::None},
    {"AT90S8535", {0x1E, 0x93, 0x03}, 4096, 512, FuseGroup::Fstrt},
}};

}

namespace ChipModels {

std::span<const ChipModel> all()
{
    return kModels;
}

const ChipModel *find(const QString &name)
{
    const auto byPart = [](const QString &part) -> const ChipModel * {
        const auto it = std::find_if(kModels.begin(), kModels.end(), [&](const ChipModel &model) {
            return part.compare(QLatin1String(model.name), Qt::CaseInsensitive) == 0;
        });
        return it == kModels.end() ? nullptr : &*it;
    };
    if (const ChipModel *model = byPart(name))
        return model;
    if (!DeviceCatalogue::findByName(name))
        return nullptr;
    // A list text is the part name, sometimes followed by a remark.
    static const QRegularExpression partName(QStringLiteral("^AT90S[0-9]+A?"));
    return byPart(partName.match(name).captured());
}

}

}
