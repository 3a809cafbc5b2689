// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>

namespace zentrik::soak {

class Checker;
class Random;
struct SoakRig;

// What the soak has done so far, for its closing figures.
struct Tally
{
    qint64 steps = 0;
    qint64 deviceCommands = 0;
    qint64 ptyCommands = 0;
    qint64 recoveries = 0;
    qint64 fileCommands = 0;
    qint64 bufferEdits = 0;
    qint64 chipChanges = 0;
    QMap<QString, qint64> faultsInjected;  // by kind: planned and struck
    QMap<QString, qint64> fileFaults;

    qint64 faultCount() const;
};

// Everything a step works with.
struct SoakContext
{
    SoakRig &rig;
    Random &random;
    Checker &checker;
    Tally &tally;
};

}
