// SPDX-License-Identifier: MIT
#include "bench/soak/soakcontext.h"

namespace zentrik::soak {

// Adds up the values of both maps, whatever their keys; empty maps give 0.
qint64 Tally::faultCount() const
{
    qint64 count = 0;
    for (qint64 n : faultsInjected)
        count += n;
    for (qint64 n : fileFaults)
        count += n;
    return count;
}

}
