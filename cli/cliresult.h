// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"
#include "cli/exitstatus.h"
#include "cli/fuseassignments.h"
#include "core/verifydifferences.h"
#include "image/imageusage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrik {

// One chip of a chip-after-chip loop.
struct ChipResult
{
    int number = 0;  // from 1
    ExitStatus status = ExitStatus::Success;
    double seconds = 0;
    QString message;  // the dialog's last result or failure for this chip
};

// The chips that passed.
int goodChips(const QList<ChipResult> &chips);

// Everything a run of the command-line programmer has to tell, for the one
// --json object on stdout (one per port, when there are several).
struct CliResult
{
    CliCommand command = CliCommand::None;
    ExitStatus status = ExitStatus::Success;
    QString error;   // the tool's own reason for a usage, file or set-up failure
    QString port;    // "COM3" or a device path
    QString device;  // the device list's text
    QString codeFile;
    QString dataFile;
    bool dataFileFound = false;
    QString writer;                       // the writer's identity, as the status bar shows it
    QString signature;                    // the chip's signature, as the status bar shows it
    QString identified;                   // detect and --device auto: the list texts the signature names
    QString message;                      // the last result or failure the message dialog showed
    QString statusText;                   // status panel 1's last text: all a command that closes its dialog ends with
    QStringList log;                      // every line shown on stderr, in order
    QList<FuseAssignments::Entry> fuses;  // fuses: the lists the device has
    VerifyDifferences differences;        // verify: what a mismatch found
    std::optional<ImageUsage> usage;      // program, verify: once the images and the device are known
    QString checksum;                     // program, verify, info: the files'; read: the chip's
    bool identifies = false;              // detect and --device auto read the signature for the device
    std::optional<double> seconds;        // how long the board took, when several are compared
    bool repeated = false;                // --repeat: the chips below
    int count = 0;                        // --count: the chips the batch was to have; 0: no limit
    QList<ChipResult> chips;

    // The layout of the object; it grows by one whenever a field changes meaning or goes.
    static constexpr int kSchema = 1;

    QJsonObject toJsonObject() const;
    // The object as one line.
    QByteArray toJson() const;
};

}
