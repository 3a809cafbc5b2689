// SPDX-License-Identifier: MIT
#include "sim/chipmodel.h"

#include <algorithm>

namespace zentrik {

namespace {

// The chips' own facts, kept apart from the device catalogue on purpose:
// the virtual writer stands in for real chips, so a wrong size or signature
// in the catalogue must show up as a disagreement rather than be mirrored.
// The two list texts that are more than the part name are accepted here too,
// so a test can hand the same name to the window and to the writer.
constexpr std::array<ChipModel, 11> kModels{{
    {"AT90S1200", {0x1E, 0x90, 0x01}, 512, 64, FuseGroup::None, "AT90S1200 (外部ｸﾛｯｸ)"},
    // The internal-RC variant reports the same signature.
    {"AT90S1200A", {0x1E, 0x90, 0x01}, 512, 64, FuseGroup::None, "AT90S1200A(内部RCｸﾛｯｸ1MHz)"},
    {"AT90S2313", {0x1E, 0x91, 0x01}, 1024, 128, FuseGroup::None, nullptr},
    {"AT90S2323", {0x1E, 0x91, 0x02}, 1024, 128, FuseGroup::Fstrt, nullptr},
    {"AT90S2333", {0x1E, 0x91, 0x05}, 1024, 128, FuseGroup::Bod, nullptr},
    {"AT90S2343", {0x1E, 0x91, 0x03}, 1024, 128, FuseGroup::Rcen, nullptr},
    {"AT90S4414", {0x1E, 0x92, 0x01}, 2048, 256, FuseGroup::None, nullptr},
    {"AT90S4433", {0x1E, 0x92, 0x03}, 2048, 256, FuseGroup::Bod, nullptr},
    {"AT90S4434", {0x1E, 0x92, 0x02}, 2048, 256, FuseGroup::Fstrt, nullptr},
    {"AT90S8515", {0x1E, 0x93, 0x01}, 4096, 512, FuseGroup::None, nullptr},
    {"AT90S8535", {0x1E, 0x93, 0x03}, 4096, 512, FuseGroup::Fstrt, nullptr},
}};

}

namespace ChipModels {

std::span<const ChipModel> all()
{
    return kModels;
}

const ChipModel *find(const QString &name)
{
    const auto it = std::find_if(kModels.begin(), kModels.end(), [&](const ChipModel &model) {
        return name.compare(QLatin1String(model.name), Qt::CaseInsensitive) == 0
               || (model.listText && name == QString::fromUtf8(model.listText));
    });
    return it == kModels.end() ? nullptr : &*it;
}

}

}
