// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

namespace zentrik {

// The per-chip record of a production run: one JSON object a line, appended
// and synced to disk before append() returns, so the next chip starts only
// once the last one is on record. Lines are never rewritten. Several writers
// (threads or processes) may share one file: each append holds the file's
// lock and writes its line whole. A line torn by a crash is ended first, so
// it spoils no record after it.
class Ledger
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::Ledger)

public:
    explicit Ledger(const QString &path);

    QString path() const { return m_path; }

    // Empty on success, else the reason, naming the file.
    QString append(const QJsonObject &record) const;
    // Whether the file can be appended to, before the first chip is touched.
    QString checkWritable() const;

private:
    QString write(const QByteArray &line) const;

    QString m_path;
};

}
