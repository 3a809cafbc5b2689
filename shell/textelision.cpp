#include "shell/textelision.h"

#include <QFontMetrics>
#include <QRegularExpression>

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
            QString shortened = metrics.elidedText(middle, Qt::ElideMiddle, room);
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
