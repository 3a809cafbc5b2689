// SPDX-License-Identifier: MIT
#pragma once

#include "bench/soak/watchedport.h"
#include "core/clock.h"
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "image/buffereditor.h"
#include "link/programmerlink.h"
#include "ops/devicecommands.h"
#include "ops/filecommands.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/scriptedprompts.h"

#include <QString>

namespace zentrik::soak {

// The program as the user drives it, without windows: its state and images,
// settings, lists, file commands and buffer editor, and the writer it talks
// to, in-process on a manual clock so every time-out passes at once.
struct SoakRig
{
    explicit SoakRig(const QString &directory);

    // The selected device's entry; null when none is selected.
    const DeviceEntry *device() const;
    // Whether the chip in the socket is the selected device, readable, and
    // its memories equal the images over the device's part.
    bool chipAccepted() const;
    bool chipMatchesImages() const;

    QString directory;
    SettingsStore settings;
    ProgramState state;
    LockFuseChoices choices;
    test::RecordingReporter reporter;
    test::RecordingViews views;
    DeviceSelection selection;

    ManualClock clock;
    VirtualWriter writer;
    SimPort simPort;
    WatchedPort port;
    ProgrammerLink link;
    DeviceCommands commands;

    test::ScriptedPrompts prompts;
    FileCommands files;
    BufferEditor editor;
};

}
