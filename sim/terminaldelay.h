// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>

namespace zentrik {

// How long a byte spends in the pseudo-terminal, the reader's wake-up
// included, learnt from the host's own turns: from a reply handed over to the
// host's next bytes read back is two passages through the terminal and a
// little thinking on the host's part. The middle of the recent turns stands
// for two passages: a busy machine scatters its wake-ups widely, and the
// quickest turn would leave most of that scatter on the emulated wire.
class TerminalDelay
{
public:
    // The last reply bytes went into the terminal; nothing else is on its way.
    void handedOver(double time) { m_handedOver = time; }
    // Bytes from the host were read; a turn ends if a reply went out before.
    void heardBack(double time);

    // Seconds per passage, 0 until a turn was seen.
    double perPassage() const { return m_perPassage; }

private:
    static constexpr int kTurns = 64;
    std::array<double, kTurns> m_turns{};
    int m_count = 0;
    int m_next = 0;
    double m_perPassage = 0;
    std::optional<double> m_handedOver;
};

}
