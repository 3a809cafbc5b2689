// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"
#include "station/writertile.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace zentrik {

class WriterWorker;

// A production job on several writers at once: one worker per writer, each
// running the command line's chip loop with the job's options, so the
// ledger, the serial counter and each chip's verdict are the command line's.
// The tiles are kept on this object's thread from the workers' queued signals.
class ProductionRun : public QObject
{
    Q_OBJECT

public:
    explicit ProductionRun(QObject *parent = nullptr);
    // Stops every writer's chip in work and waits for the workers.
    ~ProductionRun() override;

    // The writers of the next run, each an idle tile with no tallies.
    void setPorts(const QStringList &ports);
    const QList<WriterTile> &tiles() const { return m_tiles; }

    // Starts every writer with `options` (program --job --repeat), each on its own port.
    void start(const CliOptions &options);
    // The first call ends each writer after its chip in work; the next one
    // stops the chips in work as 中止 does.
    void stop();
    bool running() const { return m_running > 0; }
    // How often Stop was pressed in this run: once, the writers end after
    // their chips; twice, the chips in work are being stopped.
    int stopsAsked() const { return running() ? m_stops : 0; }

    int good() const;
    int failed() const;

signals:
    void tileChanged(int index);
    // Started, asked to stop, or ended.
    void runChanged();

private:
    void onWaiting(int index, bool chipWanted);
    void onEvent(int index, const QJsonObject &event);
    void onChip(int index, const QJsonObject &record, const QString &message);
    void onEnded(int index, int status, const QString &error, const QStringList &lastLines);
    void joinWorkers();

    QList<WriterTile> m_tiles;
    std::vector<std::unique_ptr<WriterWorker>> m_workers;
    int m_running = 0;
    int m_stops = 0;
};

}
