// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// The program's title, as the settings store and the main window know it.
inline constexpr const char *kProgramTitle = "Zentrik";

// "Version 1.40.25": major, minor and revision in decimal, joined by ".".
QString versionText();
// "1.40.25", as machine-readable results give it.
QString versionNumber();

// "zentrik-cli (Zentrik) 1.40.25": what `program --version` prints, as GNU
// programs do, the version proper after the last blank.
QString versionLine(const QString &program);

// The one-line description of the program (the About window shows it).
QString programDescription();

}
