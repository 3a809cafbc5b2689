// SPDX-License-Identifier: MIT
#include "tests/support/childprocess.h"

#include <QProcess>

namespace zentrik::test {

// Blocks for at most two waits of kChildMilliseconds, one after terminate() and one after kill(),
// 20 seconds together.
void endChild(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kChildMilliseconds)) {
        process.kill();
        process.waitForFinished(kChildMilliseconds);
    }
}

}
