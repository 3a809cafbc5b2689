// SPDX-License-Identifier: MIT
#pragma once

#include "core/clock.h"
#include "link/programmerlink.h"
#include "ops/devicecommands.h"
#include "ops/operationcontext.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"
#include "tests/ops/programside.h"
#include "tests/ops/recordingport.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <array>
#include <initializer_list>

namespace zentrik::test {

// The program against one virtual writer, in-process, on a manual clock:
// every wait and time-out passes at once. The writer's chip is `chip`; the
// settings window selects `device` (the chip's own name when empty).
struct OpsRig : ProgramSide
{
    explicit OpsRig(const QString &chip = QStringLiteral("AT90S2313"), const QString &device = QString(),
                    SimOptions options = {});

    // From the `occurrence`-th command with this letter on, the writer
    // neither acts nor answers.
    void silenceFrom(char letter, int occurrence = 1);
    // The `occurrence`-th command with this letter is answered with `byte`
    // in place of its first reply byte; it still takes effect.
    void wrongReplyTo(char letter, int occurrence, std::uint8_t byte);
    // Forgets what the writer and the user were told so far.
    void clearTraces();

    ManualClock clock;
    VirtualWriter writer;
    SimPort simPort;
    RecordingPort port;
    ProgrammerLink link;
    OperationContext context;
    DeviceCommands commands;
};

// Every command a window can start, numbered for the test rows: Clear is 4,
// the LED commands 7 and 8.
inline constexpr std::array kWindowCommands{
    &DeviceCommands::program,       &DeviceCommands::read,  &DeviceCommands::verify,
    &DeviceCommands::erase,         &DeviceCommands::clear, &DeviceCommands::readLockFuse,
    &DeviceCommands::writeLockFuse, &DeviceCommands::ledOn, &DeviceCommands::ledOff,
};
inline constexpr int kClearCommand = 4;
inline constexpr int kFirstLedCommand = 7;

// One command as the writer receives it: its letter, then its argument bytes.
QByteArray wireCommand(const char *letter, std::initializer_list<int> arguments = {});

// What a Program with the AT90S2313 selected sends before its first write:
// detection, the signature read before the erase, the erase, then the
// device check.
extern const QByteArrayList kProgramPrelude;

// The verify's verdict when both memories match.
inline const QString kBothVerified = QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK");

}
