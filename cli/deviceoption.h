// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zentrik {

// The device list's index for a --device name: a list text ("AT90S8515",
// "AT90S1200 (外部ｸﾛｯｸ)") or its part name ("AT90S1200", "AT90S1200A"), in
// any letter case. None for a name the list
// does not offer.
std::optional<int> deviceListIndex(const QString &name);

// --device auto: the device is the one the chip's signature names.
bool isAutoDevice(const QString &name);

// One line per listed device: its part name and, where it differs, the list text.
QStringList deviceNamesHelp();

}
