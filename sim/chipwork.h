// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace zentrik {

// The programming work a command makes the chip do; the writer waits for it
// before it answers.
enum class ChipWork { None, FlashByte, EepromByte, Erase };

// What the writer answers to one command.
struct Answer
{
    QByteArray reply;
    ChipWork work = ChipWork::None;
};

}
