// SPDX-License-Identifier: MIT
#include "station/writerworker.h"

#include "cli/clisession.h"
#include "production/eventstream.h"

#include <QIODevice>

namespace zentrik {

namespace {

// The session's terminal: the lines it shows, kept since the last chip, so
// that the tile can say why the writer's run ended.
class LineSink final : public QIODevice
{
public:
    LineSink() { open(QIODevice::WriteOnly); }

    QStringList lines;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // One write may carry several lines: "A\n\nB\n" adds A and B, the blank one being dropped.
        for (const QString &line : QString::fromUtf8(data, size).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line;
        return size;
    }
};

}

WriterWorker::WriterWorker(CliOptions options, QObject *parent)
    : QThread(parent)
    , m_options(std::move(options))
{
}

void WriterWorker::stopNow()
{
    // m_end goes first, so a thread that sees m_stop set finds m_end set as well.
    m_end.store(true);
    m_stop.store(true);
}

void WriterWorker::run()
{
    LineSink lines;
    QJsonObject record;  // the chip's, until the loop tells how it ended
    EventStream events([this, &record](const QJsonObject &event) {
        // The chip event is held back here and its record kept, to leave with the message in
        // chipEnded().
        if (event.value(QStringLiteral("event")).toString() == QLatin1String("chip"))
            record = event.value(QStringLiteral("record")).toObject();
        else
            emit eventArrived(event);
    });
    SessionControl control;
    control.stop = &m_stop;
    control.end = &m_end;
    control.waiting = [this, &lines](SocketState wanted) {
        // Cleared at each wait and after each chip, so ended() carries only what was shown since.
        lines.lines.clear();
        emit waiting(wanted == SocketState::Chip);
    };
    control.chipEnded = [this, &lines, &record](const ChipResult &chip) {
        lines.lines.clear();
        emit chipEnded(record, chip.message);
    };
    // The callbacks refer to the locals above by reference; the session is declared last and
    // therefore destroyed before them.
    CliSession session(m_options, lines, TerminalReporter::Style::Lines, nullptr, &events, std::move(control));
    const ExitStatus status = session.run();
    emit ended(int(status), session.result().error, lines.lines);
}

}
