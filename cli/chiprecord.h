// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exitstatus.h"
#include "core/verifydifferences.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentrik {

// A lock or fuse list of a job: the choice written and the one read back
// (empty when the chip does not allow reading it back).
struct FuseRecord
{
    QString name;
    QString written;
    QString read;
};

// One chip attempt as the ledger and --events keep it.
struct ChipRecord
{
    QDateTime start;
    QDateTime end;
    QString port;      // as given
    QString portPath;  // the device file it led to
    QString device;
    QString signature;  // "1E:91:01"
    ExitStatus status = ExitStatus::Success;
    double seconds = 0;
    QString checksum;  // the files' checksum, the job's
    std::optional<std::uint64_t> serial;
    QList<FuseRecord> fuses;
    QString job;  // the job file; empty without one
    VerifyDifferences differences;

    // time (the end) and start in ISO 8601 UTC with milliseconds, host and version included.
    QJsonObject toJson() const;
};

}
