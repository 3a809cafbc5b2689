// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik::bench {

struct DesktopRun
{
    bool ok = false;
    double seconds = 0;     // from the click on "Program" to its end
    double cpuSeconds = 0;  // user and system time of this process meanwhile
    QString failure;        // why it did not run or did not end well
    // How long the File menu took to open, asked every 100 ms while Program ran.
    int menuOpenings = 0;
    double menuMedianMs = 0;
    double menuLargestMs = 0;
};

// The desktop program, windows and all, on the offscreen platform, with its
// settings and work files in a folder of their own and the writer on the
// pseudo-terminal `terminal`: the toolbar's Open answered with `code` (the
// data file beside it comes along), then the toolbar's Program, while a user
// opens the File menu again and again.
DesktopRun programInDesktop(const QString &code, const QString &terminal);

}
