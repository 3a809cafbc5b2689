// SPDX-License-Identifier: MIT
#pragma once

#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"

#include <QString>

namespace zentrik::test {

// The device list with one part selected ("AT90S2313"), for what reads the
// selected device; no device for a part the list does not offer. Selecting
// refreshes both views once, before the test starts counting.
struct SelectedDevice
{
    SelectedDevice(SettingsStore &settings, Views &views, const QString &part)
        : selection(choices, settings, views)
    {
        choices.fill();
        selection.fillList();
        if (const auto index = DeviceCatalogue::listIndexOfPart(part))
            selection.select(*index);
    }

    LockFuseChoices choices;
    DeviceSelection selection;
};

}
