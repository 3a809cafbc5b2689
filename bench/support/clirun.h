// SPDX-License-Identifier: MIT
#pragma once

#include "bench/support/wirebound.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace zentrik::bench {

// The arguments that start zentrik-sim with a full AT90S8515 in its socket,
// the wire time and the chip's write times on (its defaults).
QStringList writerArguments();

// A full AT90S8515 image: 4,096 words of code and 512 EEPROM bytes, none
// of them erased bytes, so that everything is written; in a folder of its
// own, with the bound of its program.
struct FullImage
{
    QTemporaryDir dir;
    QString code;  // the code file; the data file is beside it
    WireBound bound;
};

// Writes the image and measures the traffic of its program on one untimed
// run through a line tap. False, said on stderr, when either failed.
bool prepareFullImage(FullImage &image);

// The bound of one program of `code` with `options`, from its traffic on an
// untimed run through a line tap; nullopt, said on stderr, when it failed.
std::optional<WireBound> programBound(const QString &code, const QStringList &options = {});

struct CliRun
{
    bool ok = false;
    double seconds = 0;     // wall time of the whole process
    double cpuSeconds = 0;  // user and system time of the whole process
};

// `zentrik-cli program CODE --device AT90S8515 --quiet`, one --port each,
// then `options` (--fast).
CliRun programWithCli(const QString &code, const QStringList &ports, const QStringList &options = {});
// zentrik-cli with these arguments, which must end in success.
CliRun runCli(const QStringList &arguments);

}
