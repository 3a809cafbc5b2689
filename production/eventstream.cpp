// SPDX-License-Identifier: MIT
#include "production/eventstream.h"

#include <QFileDevice>
#include <QIODevice>
#include <QJsonDocument>
#include <QMutexLocker>

namespace zentrik {

// Turns each event into a JSON object and sends it to one of two outputs, chosen by the
// constructor: a device or a function. The event methods only build the fields; all of them go
// through write(), which adds the kind and delivers the object. The device is kept by pointer and
// must outlive the stream.
EventStream::EventStream(QIODevice &out)
    : m_out(&out)
{
}

EventStream::EventStream(std::function<void(const QJsonObject &)> sink)
    : m_sink(std::move(sink))
{
}

QString EventStream::phaseName(OperationPhase phase)
{
    switch (phase) {
    case OperationPhase::Erase:
        return QStringLiteral("erase");
    case OperationPhase::ProgramFlash:
        return QStringLiteral("program-flash");
    case OperationPhase::ProgramEeprom:
        return QStringLiteral("program-eeprom");
    case OperationPhase::VerifyFlash:
        return QStringLiteral("verify-flash");
    case OperationPhase::VerifyEeprom:
        return QStringLiteral("verify-eeprom");
    case OperationPhase::Fuses:
        return QStringLiteral("fuses");
    case OperationPhase::ReadFlash:
        return QStringLiteral("read-flash");
    case OperationPhase::ReadEeprom:
        return QStringLiteral("read-eeprom");
    }
    return {};
}

void EventStream::phase(const QString &port, OperationPhase phase)
{
    write(QStringLiteral("phase"), {{QStringLiteral("port"), port}, {QStringLiteral("phase"), phaseName(phase)}});
}

void EventStream::progress(const QString &port, int done, int total)
{
    write(QStringLiteral("progress"),
          {{QStringLiteral("port"), port}, {QStringLiteral("done"), done}, {QStringLiteral("total"), total}});
}

void EventStream::message(const QString &port, const QString &text)
{
    write(QStringLiteral("message"), {{QStringLiteral("port"), port}, {QStringLiteral("text"), text}});
}

void EventStream::chip(const QJsonObject &record)
{
    write(QStringLiteral("chip"), {{QStringLiteral("record"), record}});
}

void EventStream::result(const QJsonValue &result)
{
    write(QStringLiteral("result"), {{QStringLiteral("result"), result}});
}

void EventStream::write(const QString &event, QJsonObject fields)
{
    // insert() replaces a field already called "event", so the kind given here wins.
    fields.insert(QStringLiteral("event"), event);
    // The sink runs outside the mutex, so one shared by several writers must do its own locking.
    if (m_sink) {
        m_sink(fields);
        return;
    }
    // Compact JSON holds no line breaks, so the added one ends the event. The text is built before
    // the lock, which then covers just the write and the flush.
    const QByteArray line = QJsonDocument(fields).toJson(QJsonDocument::Compact) + '\n';
    const QMutexLocker lock(&m_mutex);
    m_out->write(line);
    // QIODevice itself has no flush(); other devices are simply written to.
    if (auto *file = qobject_cast<QFileDevice *>(m_out))
        file->flush();
}

}
