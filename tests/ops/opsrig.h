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
#include <QString>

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

// One command as the writer receives it: its letter, then its argument bytes.
QByteArray wireCommand(const char *letter, std::initializer_list<int> arguments = {});

// The verify's verdict when both memories match.
inline const QString kBothVerified = QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK");

}
