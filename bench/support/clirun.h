#pragma once

#include "bench/support/wirebound.h"

#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace zentrik::bench {

// The arguments that start zentrik-sim with a full AT90S8515 in its socket,
// the wire time and the chip's write times on (its defaults).
QStringList writerArguments();

// Writes a full AT90S8515 image into `dir`: 4,096 words of code and 512
// EEPROM bytes, none of them erased bytes, so that everything is written.
// The code file's path; empty when it could not be written.
QString writeFullImage(const QTemporaryDir &dir);

struct CliRun
{
    bool ok = false;
    double seconds = 0;     // wall time of the whole process
    double cpuSeconds = 0;  // user and system time of the whole process
};

// `zentrik-cli program CODE --device AT90S8515 --quiet`, one --port each.
CliRun programWithCli(const QString &code, const QStringList &ports);

// One untimed run through a line tap, for the traffic of a program of
// `code`. seconds is 0 when the run failed.
WireBound measureWireBound(const QString &code);

}
