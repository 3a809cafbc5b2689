// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <mutex>

namespace zentrik {

// One stream that the boards of a bench write into from their threads, a
// whole line at a time, so no line is torn by another board's.
class SharedLines
{
public:
    explicit SharedLines(QIODevice &out)
        : m_out(out)
    {
    }

    void writeLine(const QByteArray &line);

private:
    QIODevice &m_out;
    std::mutex m_mutex;
};

// One board's stderr: every line it writes goes to the shared stream with
// the board's port in front of it ("/dev/ttyUSB0: ライタを検出しました。").
// Made, written and destroyed in the board's own thread.
class BoardOutput final : public QIODevice
{
public:
    BoardOutput(SharedLines &lines, const QString &port);
    ~BoardOutput() override;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    SharedLines &m_lines;
    QByteArray m_prefix;
    QByteArray m_pending;  // the start of a line not yet ended
};

}
