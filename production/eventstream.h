// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <functional>

class QIODevice;

namespace zentrik {

// Machine-readable progress: JSON Lines, one event a line, each written and
// flushed as it happens, so a script reading a pipe sees it at once. Several
// writers' threads may share one stream; every line stays whole. Each event
// is an object with "event" naming its kind, and "port" where it belongs to
// one writer.
class EventStream
{
public:
    explicit EventStream(QIODevice &out);
    // The events as objects, for a caller in this process (called on the
    // thread of the writer the event belongs to).
    explicit EventStream(std::function<void(const QJsonObject &)> sink);

    // A step of the command began: "erase", "program-flash", "verify-eeprom", …
    void phase(const QString &port, OperationPhase phase);
    void progress(const QString &port, int done, int total);
    // A text the window would show in its status bar or dialog.
    void message(const QString &port, const QString &text);
    // One chip's ledger record, as it ends.
    void chip(const QJsonObject &record);
    // The run's result object (or array, with several writers), last of all.
    void result(const QJsonValue &result);

    void write(const QString &event, QJsonObject fields);

    static QString phaseName(OperationPhase phase);

private:
    QMutex m_mutex;
    QIODevice *m_out = nullptr;
    std::function<void(const QJsonObject &)> m_sink;
};

}
