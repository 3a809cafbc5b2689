// SPDX-License-Identifier: MIT
#include "cli/summarytable.h"

#include "cli/chiploop.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace zentrik {

namespace {

// Lays out bench results as plain text in two passes. The first collects the rows, header
// included, and finds the widest cell in each of the first three columns; the second pads those
// cells to that width. Widths are counted in terminal cells, not characters, so Japanese headers
// line up with ASCII values. The message stands last and is neither measured nor padded.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::SummaryTable)
};

constexpr int kColumnGap = 2;

bool isWide(char32_t c)
{
    // East Asian wide and full-width ranges; the half-width katakana of the
    // writer's texts (U+FF61–U+FF9F) take one cell.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
           || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
           || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

QString padded(const QString &text, int width)
{
    // The lower bound of 0 keeps a text wider than its column whole, with no padding.
    return text + QString(std::max(0, width - displayWidth(text)), QLatin1Char(' '));
}

}

int displayWidth(const QString &text)
{
    int width = 0;
    // Decoding to UCS-4 first makes a surrogate pair count as one character. "ポート" takes 6 cells,
    // "COM3" takes 4.
    for (const char32_t c : text.toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

QString summaryMessage(const CliResult &board)
{
    if (board.repeated)
        return ChipLoop::tally(board.chips);
    // A successful erase closes its dialog: the status bar has its last word.
    QString message = !board.message.isEmpty() ? board.message
                      : !board.error.isEmpty() ? board.error
                                               : board.statusText;
    // Must come before the cut at LF, or a CR would stay at the end of the first line.
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return message.section(QLatin1Char('\n'), 0, 0);
}

QString summaryTable(const QList<CliResult> &boards)
{
    using Row = std::array<QString, 4>;
    QList<Row> rows{{Tr::tr("ポート"), Tr::tr("結果"), Tr::tr("時間"), Tr::tr("メッセージ")}};
    for (const CliResult &board : boards) {
        // A board with no measured time shows "0.0 s".
        rows << Row{board.port, exitStatusName(board.status),
                    QStringLiteral("%1 s").arg(board.seconds.value_or(0), 0, 'f', 1), summaryMessage(board)};
    }
    std::array<int, 3> widths{};
    for (const Row &row : std::as_const(rows)) {
        for (std::size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], displayWidth(row[column]));
    }
    QString table;
    for (const Row &row : std::as_const(rows)) {
        QString line;
        // With the port column 6 cells wide, "COM3" is padded to 8 cells, the gap included, so 4
        // blanks follow it.
        for (std::size_t column = 0; column < widths.size(); ++column)
            line += padded(row[column], widths[column] + kColumnGap);
        table += line + row[3] + QLatin1Char('\n');
    }
    return table;
}

}
