// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exitstatus.h"

#include <QString>

namespace zentrik {

struct CliOptions;

// --job: reads the job file named by the options and makes its keys the
// command's, before any writer is touched. Options given beside it apply:
// --port replaces the job's ports, --repeat and --count add to it; an
// option that says otherwise than the job (another device, data file or
// ledger) is a usage error.
struct JobSetup
{
    ExitStatus status = ExitStatus::Success;  // Usage or FileError when refused
    QString error;                            // names the key, the option or the file

    bool ok() const { return status == ExitStatus::Success; }

    static JobSetup apply(CliOptions &options);
};

}
