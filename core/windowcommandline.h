// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace zentrik {

// What the desktop program is told on its command line: the files to open,
// or a question it answers on stdout and ends. Qt's own options (-platform,
// -style, ...) are taken by QApplication before this sees the arguments.
struct WindowCommandLine
{
    bool help = false;
    bool version = false;
    QStringList files;  // as given, in order
    QString jobPath;    // --job PATH: a production job to open at start
    QString error;      // a usage error (the first unknown option); empty when the line is sound

    // Printed and ended without a window: --help, --version or an error.
    bool endsAtOnce() const { return help || version || !error.isEmpty(); }
};

// `arguments` as QCoreApplication::arguments() gives them, the program first.
WindowCommandLine parseWindowCommandLine(const QStringList &arguments);

// The line after a usage error.
QString windowUsageHint();
// The page --help prints.
QString windowHelpText();

}
