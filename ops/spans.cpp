// SPDX-License-Identifier: MIT
#include "ops/spans.h"

#include <algorithm>

namespace zentrik {

namespace {

// Builds ordered lists of spans, with append() joining each new span to the last one where they
// touch or overlap. It compares with the last span only, so callers add spans in ascending order.
void append(QList<Span> &spans, Span span)
{
    if (span.count <= 0)
        return;
    if (!spans.isEmpty() && spans.last().end() >= span.first) {
        Span &last = spans.last();
        last.count = std::max(last.end(), span.end()) - last.first;
        return;
    }
    spans << span;
}

// The first and the last item of the blank stretch [first, end).
void appendSamples(QList<Span> &spans, int first, int end)
{
    if (first >= end)
        return;
    append(spans, {first, 1});
    append(spans, {end - 1, 1});
}

}

QList<Span> usedSpans(int size, const std::function<bool(int)> &used)
{
    QList<Span> spans;
    for (int item = 0; item < size; ++item) {
        if (used(item))
            append(spans, {item, 1});
    }
    return spans;
}

// For size 10 and used {3,2} the result is {0,1}, {2,4}, {9,1}: samples 2 and 5 join the used
// words 3 and 4.
QList<Span> fastVerifySpans(const QList<Span> &used, int size)
{
    QList<Span> spans;
    int blankFrom = 0;
    for (const Span &span : used) {
        appendSamples(spans, blankFrom, span.first);
        append(spans, span);
        blankFrom = span.end();
    }
    appendSamples(spans, blankFrom, size);
    return spans;
}

}
