// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandresult.h"

#include <QString>

namespace zentrik {

// What the command-line programmer's exit status tells a script. The values
// are part of its interface: scripts compare against them, so they never move.
enum class ExitStatus : int {
    Success = 0,              // the whole sequence succeeded (verify included)
    Failure = 1,              // the command could not be run at all
    Usage = 2,                // the command line was wrong
    FileError = 3,            // a code or data file could not be read or written
    WriterNotFound = 4,       // the port opened, but no writer answered on it
    DeviceRejected = 5,       // the device check failed: protected, no chip, wrong chip
    CommunicationFailed = 6,  // the writer stopped answering, or answered wrongly
    VerifyMismatch = 7,       // the chip differs from the images
    PortUnavailable = 8,      // the port cannot be opened: no such device, no permission, in use
    Interrupted = 130,        // stopped by Ctrl-C (128 + SIGINT, as shells report it)
};

ExitStatus exitStatusFor(CommandResult result);

// The status a run over several boards (or chips) ends with: the more
// serious of two. A stop comes first, as no result after it is complete;
// then what keeps every board from working (the tool, the command line, the
// file), a port that cannot be opened, a missing writer, a failing line, and last what is wrong with one
// chip (the device check, then a verify mismatch).
ExitStatus mostSerious(ExitStatus first, ExitStatus second);

// A stable word for the status ("verify-mismatch"), for the --json result.
QString exitStatusName(ExitStatus status);

// The exit status table of --help.
QString exitStatusHelp();

}
