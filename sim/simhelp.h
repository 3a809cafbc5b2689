// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineParser>
#include <QString>

namespace zentrik::SimHelp {

// Every option of zentrik-sim, registered from the table the help page is
// made of, so that none goes undocumented.
void addOptions(QCommandLineParser &parser);
// The --help page in the language installed now, for the program started
// as `program`, laid out for an 80-column terminal.
QString text(const QString &program);
// The parts the virtual writer knows, for the help and its messages.
QString partNames();

}
