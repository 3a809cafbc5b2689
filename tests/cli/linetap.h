// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace zentrik::test {

// Sits on the line between a host and zentrik-sim, like a serial analyser:
// offers a pseudo-terminal of its own to the host, forwards every byte both
// ways and keeps what each side sent. The virtual writer keeps no record of
// its programming mode; the host's bytes tell it.
class LineTap
{
public:
    explicit LineTap(const QString &writerTerminal);
    ~LineTap();

    LineTap(const LineTap &) = delete;
    LineTap &operator=(const LineTap &) = delete;

    // Empty when the tap could not be set up.
    QString hostTerminal() const { return m_hostTerminal; }
    QByteArray fromHost() const;
    QByteArray fromWriter() const;

    // The host's bytes as commands, each letter with its argument bytes.
    static QList<QByteArray> commands(const QByteArray &hostBytes);
    // How many of those start with `letter`.
    static qsizetype count(const QList<QByteArray> &commands, char letter);

private:
    void forward();

    int m_writer = -1;
    int m_master = -1;
    int m_slave = -1;  // held open, so the host may close and reopen its side
    int m_wake[2] = {-1, -1};
    QString m_hostTerminal;
    mutable std::mutex m_mutex;
    QByteArray m_fromHost;
    QByteArray m_fromWriter;
    std::thread m_thread;
};

}
