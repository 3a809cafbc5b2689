// SPDX-License-Identifier: MIT
#include "sim/terminaldelay.h"

#include <algorithm>

namespace zentrik {

void TerminalDelay::heardBack(double time)
{
    if (!m_handedOver)
        return;
    m_turns[m_next] = time - *m_handedOver;
    m_next = (m_next + 1) % kTurns;
    m_count = std::min(m_count + 1, kTurns);
    m_handedOver.reset();

    std::array<double, kTurns> turns = m_turns;
    const auto middle = turns.begin() + (m_count - 1) / 2;
    std::nth_element(turns.begin(), middle, turns.begin() + m_count);
    m_perPassage = std::max(*middle, 0.0) / 2;
}

}
