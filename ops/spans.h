// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <functional>

namespace zentrik {

// A stretch of consecutive flash words or EEPROM bytes.
struct Span
{
    int first = 0;
    int count = 0;

    int end() const { return first + count; }
    bool operator==(const Span &) const = default;
};

// The stretches of used items among items 0 … size - 1, in order.
QList<Span> usedSpans(int size, const std::function<bool(int)> &used);

// What a fast Program reads back of a memory of `size` items after writing
// the `used` spans: every item written, and of each stretch the erase alone
// was trusted with (before, between and after them) its first and last
// item, so the last item of the memory too. Spans that touch are joined.
QList<Span> fastVerifySpans(const QList<Span> &used, int size);

}
