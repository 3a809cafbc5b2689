// SPDX-License-Identifier: MIT
#include "shell/textelision.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace zentrik {

namespace {

const QChar kEllipsis(0x2026);

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// A path as the messages give one, after a blank or at the start: absolute
// ("/…", "C:\…", "\\server\…"), running to the next " : " or to the end.
Span pathIn(const QString &text)
{
    static const QRegularExpression start(QStringLiteral(R"((?:^|(?<= ))(?:/|[A-Za-z]:[\\/]|\\\\)\S)"));
    const QRegularExpressionMatch found = start.match(text);
    if (!found.hasMatch())
        return {};
    const qsizetype begin = found.capturedStart();
    const qsizetype end = text.indexOf(QLatin1String(" : "), begin);
    return {begin, (end < 0 ? text.size() : end) - begin};
}

// The path in `room` pixels: its folders give up their middle first, then,
// where even its file name does not fit, the whole path.
QString elidePath(const QString &path, const QFontMetrics &metrics, int room)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folders = path.left(cut);
    const QString name = path.mid(cut);
    const QString shortFolders = metrics.elidedText(folders, Qt::ElideMiddle, room - metrics.horizontalAdvance(name));
    if (cut > 0 && !shortFolders.isEmpty())
        return shortFolders + name;
    return metrics.elidedText(path, Qt::ElideMiddle, room);
}

}

QString elideText(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const Span path = pathIn(text);
    if (path.length > 0) {
        const QString before = text.left(path.start);
        const QString after = text.mid(path.start + path.length);
        const QString middle = text.mid(path.start, path.length);
        // Pieces measured apart may be a pixel off together.
        for (int room = width - metrics.horizontalAdvance(before + after); room > 0; --room) {
            const QString shortened = elidePath(middle, metrics, room);
            if (shortened.isEmpty())
                break;
            const QString whole = before + shortened + after;
            if (metrics.horizontalAdvance(whole) <= width)
                return whole;
        }
        return metrics.elidedText(before + kEllipsis + after, Qt::ElideRight, width);
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

}
