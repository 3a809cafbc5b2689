// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// Makes the directory that holds the program file the current directory and
// returns it with exactly one trailing separator.
QString enterProgramDir();

// Appends a separator unless the path already ends in one.
QString withTrailingSeparator(const QString &directory);

// Where the work files go: the program's directory when it can be written
// (the usual case), otherwise a per-user data directory, created when needed.
QString chooseWorkDir(const QString &programDir);

}
