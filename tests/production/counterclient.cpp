// SPDX-License-Identifier: MIT
// A second process on a serial counter: reserves COUNT numbers and prints
// each one as soon as its reservation has returned.
#include "production/serialcounter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    zentrik::SerialCounter counter(QString::fromLocal8Bit(argv[1]), std::strtoull(argv[2], nullptr, 10), 1, ~0ull);
    const long count = std::strtol(argv[3], nullptr, 10);
    for (long i = 0; i < count; ++i) {
        const auto reservation = counter.reserve();
        if (!reservation.number)
            return 1;
        std::printf("%llu\n", static_cast<unsigned long long>(*reservation.number));
        std::fflush(stdout);
    }
    return 0;
}
