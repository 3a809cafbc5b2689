// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <cstdint>
#include <random>

namespace zentrik::soak {

// The one source of chance in a soak run: the same sequence, the same run.
class Random
{
public:
    explicit Random(std::uint64_t sequence)
        : m_engine(sequence)
    {
    }

    // 0 … n − 1.
    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_engine)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(m_engine); }
    std::uint8_t byte() { return std::uint8_t(below(256)); }

    template<typename T>
    const T &pick(const QList<T> &items)
    {
        return items.at(below(int(items.size())));
    }

private:
    std::mt19937_64 m_engine;
};

}
