#pragma once

#include "cli/clioptions.h"
#include "cli/exitstatus.h"
#include "cli/fuseassignments.h"
#include "image/imageusage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrik {

// Everything a run of the command-line programmer has to tell, for the one
// --json object on stdout.
struct CliResult
{
    CliCommand command = CliCommand::None;
    ExitStatus status = ExitStatus::Success;
    QString error;       // the tool's own reason for a usage, file or set-up failure
    QString port;        // "COM3" or a device path
    QString device;      // the device list's text
    QString codeFile;
    QString dataFile;
    bool dataFileFound = false;
    QString writer;      // the writer's identity, as the status bar shows it
    QString signature;   // the chip's signature, as the status bar shows it
    QString identified;  // detect and --device auto: the list texts the signature names
    QString message;     // the last result or failure the message dialog showed
    QStringList log;     // every line shown on stderr, in order
    QList<FuseAssignments::Entry> fuses;  // fuses: the lists the device has
    QStringList differences;              // verify: the report's difference lines
    std::optional<ImageUsage> usage;      // program, verify: once the images and the device are known
    bool identifies = false;              // detect and --device auto read the signature for the device

    QByteArray toJson() const;
};

}
