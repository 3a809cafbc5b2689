// SPDX-License-Identifier: MIT
#pragma once

#include "bench/soak/linkfaults.h"
#include "ops/commandresult.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace zentrik {
class Chip;
class DeviceCommands;
}

namespace zentrik::soak {

struct SoakContext;
struct SoakRig;

enum class Command { Program, Verify, Read, Erase, Clear, ReadLockFuse, WriteLockFuse };
inline constexpr int kCommandCount = 7;

QString commandName(Command command);
QString resultName(CommandResult result);
CommandResult run(DeviceCommands &commands, Command command);

// What the program and the chip held before a device command, and what the
// command must end with on a whole line.
struct DeviceScene
{
    DeviceScene(const SoakRig &rig, Command command);

    Command command;
    QByteArray flashImage;
    QByteArray eepromImage;
    QList<std::uint16_t> chipFlash;
    QList<std::uint8_t> chipEeprom;
    std::uint8_t chipLockBits;
    bool chipPresent;
    bool chipReadProtected;
    QString socketDevices;  // the list texts of the chip's kind, " / " between them
    bool blankImages;       // over the device's part
    // Program and Erase stop at their first signature read: an empty socket,
    // or a readable chip of another size than the selected device.
    bool eraseRefused;
    std::uint8_t lockByteSent;  // what Lock/Fuse WRITE sends with "l"
    CommandResult expected;
};

// The invariants after a device command, in-process or on the terminal:
// only the system's texts, no wait past the time-outs, the result the line
// and the chip call for, images and chip changed only where they should.
void checkDeviceCommand(SoakContext &context, const DeviceScene &scene, FaultEffect effect, CommandResult result,
                        double longestSilence);

// One device command against the in-process writer, with a fault on the line
// at a random command about half the time; after a fault has struck, the
// next command on a whole line must go through.
void deviceStep(SoakContext &context);

}
