// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentrik {

// What one writer's tile shows: its port, the state of the chip in its
// socket, and its tallies for the run.
struct WriterTile
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::WriterTile)

public:
    enum class State {
        Idle,     // 待機: no run, or the writer's run ended
        SetChip,  // チップをセット: the loop waits for a chip
        Writing,  // 書込み中: a chip in work
        Good,     // 良品: the last chip passed (until the next is put in)
        Failed,   // 不良: the last chip failed, or the writer could not be used, with its reason
    };

    QString port;
    State state = State::Idle;
    int done = 0;  // the progress of the step in work
    int total = 0;
    QString reason;                       // Failed: why; Idle after a run: how the writer's run ended
    std::optional<std::uint64_t> serial;  // the last chip's number
    int good = 0;
    int failed = 0;

    int chips() const { return good + failed; }
    // 0 … 100 for the step in work.
    int percent() const;
    // The large text: "良品", "書込み中 45 %", …
    QString stateText() const;
    // The whole tile in words, for the accessible name and a screen reader:
    // the port, the state with its reason, the tallies.
    QString description() const;
    QString tallyText() const;

    // "良品 5 / 不良 1  歩留まり 83.3 %" for tallies of a whole run.
    static QString totalsText(int good, int failed);
};

}
