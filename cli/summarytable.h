// SPDX-License-Identifier: MIT
#pragma once

#include "cli/cliresult.h"

#include <QList>
#include <QString>

namespace zentrik {

// The table a bench run ends with on stdout: one row per board with its
// port, result, time and message, columns aligned on a terminal (a
// full-width character takes two cells).
QString summaryTable(const QList<CliResult> &boards);

// The few words that sum a board up: the tally of a chip loop, else the
// first line of the dialog's last message, else the tool's own reason.
QString summaryMessage(const CliResult &board);

// Terminal cells `text` takes.
int displayWidth(const QString &text);

}
