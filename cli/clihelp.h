// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"

#include <QString>

namespace zentrik {

// The --help text: the overview without a command, else that command's page.
// Both end with the exit status table.
QString helpText(CliCommand command);

// The one line that follows a usage error.
QString usageHint();

}
