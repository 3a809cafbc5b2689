// SPDX-License-Identifier: MIT
#include "station/productionrun.h"

#include "cli/exitstatus.h"
#include "station/writerworker.h"

namespace zentrik {

// Runs one worker thread per port and folds the workers' reports into m_tiles. setPorts() makes
// the tiles, start() pairs a worker with each by index, and the queued signals come back to
// onWaiting(), onEvent(), onChip() and onEnded() with that index, so the list must keep its order
// and length during a run. m_running counts the workers still to report their end; the last one
// joins the threads and emits runChanged().
ProductionRun::ProductionRun(QObject *parent)
    : QObject(parent)
{
}

ProductionRun::~ProductionRun()
{
    // The workers are told to stop before the first wait, so their chips stop side by side instead
    // of one after another. The wait must follow, because destroying a QThread that still runs
    // aborts the program.
    for (const std::unique_ptr<WriterWorker> &worker : m_workers)
        worker->stopNow();
    joinWorkers();
}

void ProductionRun::setPorts(const QStringList &ports)
{
    // Replacing the tiles during a run would leave the workers' indexes pointing at the wrong tile
    // or past the end.
    if (running())
        return;
    m_tiles.clear();
    for (const QString &port : ports) {
        WriterTile tile;
        tile.port = port;
        m_tiles << tile;
    }
    // Signalled only after the list is complete, so a receiver can read any tile at the first
    // signal.
    for (int index = 0; index < m_tiles.size(); ++index)
        emit tileChanged(index);
}

void ProductionRun::start(const CliOptions &options)
{
    if (running() || m_tiles.isEmpty())
        return;
    joinWorkers();
    m_stops = 0;
    for (int index = 0; index < m_tiles.size(); ++index) {
        WriterTile &tile = m_tiles[index];
        // Only the port survives from the last run; tallies, reason, serial and progress start
        // afresh.
        WriterTile fresh;
        fresh.port = tile.port;
        tile = fresh;
        CliOptions board = options;
        board.port = tile.port;
        // The list is cut to this one port too, so a worker's options no longer name the other
        // writers.
        board.ports = QStringList{tile.port};
        auto worker = std::make_unique<WriterWorker>(board);
        // The signals are emitted on the worker's thread; queued, the lambdas run on this object's
        // thread, which is why m_tiles needs no lock. Signals from one worker arrive in the order
        // it emitted them.
        connect(
            worker.get(), &WriterWorker::waiting, this,
            [this, index](bool chipWanted) { onWaiting(index, chipWanted); }, Qt::QueuedConnection);
        connect(
            worker.get(), &WriterWorker::eventArrived, this,
            [this, index](const QJsonObject &event) { onEvent(index, event); }, Qt::QueuedConnection);
        connect(
            worker.get(), &WriterWorker::chipEnded, this,
            [this, index](const QJsonObject &record, const QString &message) { onChip(index, record, message); },
            Qt::QueuedConnection);
        connect(
            worker.get(), &WriterWorker::ended, this,
            [this, index](int status, const QString &error, const QStringList &lastLines) {
                onEnded(index, status, error, lastLines);
            },
            Qt::QueuedConnection);
        m_workers.push_back(std::move(worker));
        emit tileChanged(index);
    }
    // Set before the threads start, so running() already holds for those who hear runChanged().
    m_running = int(m_workers.size());
    emit runChanged();
    for (const std::unique_ptr<WriterWorker> &worker : m_workers)
        worker->start();
}

void ProductionRun::stop()
{
    if (!running())
        return;
    ++m_stops;
    for (const std::unique_ptr<WriterWorker> &worker : m_workers) {
        // Both calls only raise flags and return at once; running() stays true until the last
        // worker has reported its end.
        if (m_stops == 1)
            worker->endAfterChip();
        else
            worker->stopNow();
    }
    emit runChanged();
}

int ProductionRun::good() const
{
    int good = 0;
    for (const WriterTile &tile : m_tiles)
        good += tile.good;
    return good;
}

int ProductionRun::failed() const
{
    int failed = 0;
    for (const WriterTile &tile : m_tiles)
        failed += tile.failed;
    return failed;
}

void ProductionRun::onWaiting(int index, bool chipWanted)
{
    WriterTile &tile = m_tiles[index];
    // A verdict stays while its chip is taken out.
    if (!chipWanted)
        return;
    tile.state = WriterTile::State::SetChip;
    tile.reason.clear();
    // The number went with the chip taken out; the next chip's comes as it ends.
    tile.serial.reset();
    emit tileChanged(index);
}

void ProductionRun::onEvent(int index, const QJsonObject &event)
{
    WriterTile &tile = m_tiles[index];
    const QString kind = event.value(QStringLiteral("event")).toString();
    if (kind == QLatin1String("phase")) {
        tile.state = WriterTile::State::Writing;
        tile.reason.clear();
        // A new phase drops the old counts, so the tile shows 0 % until its first progress event.
        tile.done = 0;
        tile.total = 0;
    } else if (kind == QLatin1String("progress")) {
        tile.state = WriterTile::State::Writing;
        tile.done = event.value(QStringLiteral("done")).toInt();
        tile.total = event.value(QStringLiteral("total")).toInt();
    } else {
        return;
    }
    emit tileChanged(index);
}

void ProductionRun::onChip(int index, const QJsonObject &record, const QString &message)
{
    WriterTile &tile = m_tiles[index];
    // A record without a numeric exitStatus reads as -1 instead of toInt()'s usual 0.
    const bool good = record.value(QStringLiteral("exitStatus")).toInt(-1) == int(ExitStatus::Success);
    const QJsonValue serial = record.value(QStringLiteral("serial"));
    tile.serial = serial.isDouble() ? std::optional<std::uint64_t>(std::uint64_t(serial.toDouble())) : std::nullopt;
    tile.state = good ? WriterTile::State::Good : WriterTile::State::Failed;
    if (good) {
        ++tile.good;
        tile.reason.clear();
    } else {
        ++tile.failed;
        const QString result = record.value(QStringLiteral("result")).toString();
        // A message of line breaks alone trims to nothing, and the record's result then serves as
        // the reason.
        const QString said = QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed();
        tile.reason = said.isEmpty() ? result : said;
    }
    emit tileChanged(index);
}

void ProductionRun::onEnded(int index, int status, const QString &error, const QStringList &lastLines)
{
    WriterTile &tile = m_tiles[index];
    // A writer that could not be used (its port, its silence, or a refusal
    // before the first chip) says so in red rather than looking ready, with
    // the session's reason: the one the command line ends on, naming the
    // port. Otherwise the loop's last lines tell how the run ended.
    const ExitStatus ended = ExitStatus(status);
    // The last chip's report has been handled by now, so chips() is final. A run that ends with
    // some other failure after five chips goes back to Idle; the same status before the first chip
    // turns the tile red.
    const bool unusable = ended == ExitStatus::PortUnavailable || ended == ExitStatus::WriterNotFound
                          || (tile.chips() == 0 && ended != ExitStatus::Success);
    const QString why = unusable || lastLines.isEmpty() ? error : lastLines.join(QLatin1Char(' '));
    tile.state = unusable ? WriterTile::State::Failed : WriterTile::State::Idle;
    tile.reason = why.trimmed();
    emit tileChanged(index);
    // The queued call comes from this thread's event loop, not from inside the worker, so the
    // workers can be destroyed here. Each has emitted its last signal, which leaves only a short
    // wait.
    if (--m_running == 0) {
        joinWorkers();
        emit runChanged();
    }
}

void ProductionRun::joinWorkers()
{
    for (const std::unique_ptr<WriterWorker> &worker : m_workers)
        worker->wait();
    m_workers.clear();
}

}
