#pragma once

#include <QString>

namespace zentrik {

class VirtualWriter;

// Serves a virtual writer on a pseudo-terminal in raw mode. It keeps a
// descriptor of the terminal's own side open, so the host may close and
// reopen the terminal as often as it likes without the line hanging up.
// Replies leave at their emulated times; when nothing is due it blocks.
class PtyServer
{
public:
    PtyServer(VirtualWriter &writer, const QString &statePath);
    PtyServer(const PtyServer &) = delete;
    PtyServer &operator=(const PtyServer &) = delete;
    ~PtyServer();

    // False, with the reason in `error`, when no terminal can be had.
    bool open(QString *error);
    QString terminalPath() const { return m_terminalPath; }

    // Until SIGINT, SIGTERM or SIGHUP, or until the hang-up fault closes
    // the terminal. Saves the chip when the line is quiet and at the end.
    // The result is the process's exit status.
    int serve();

private:
    bool flushOutbox();
    bool saveDue() const;
    void save();
    void closeTerminal();

    VirtualWriter &m_writer;
    QString m_statePath;
    QString m_terminalPath;
    int m_master = -1;
    int m_slave = -1;
    QByteArray m_outbox;  // reply bytes due but not yet taken by the terminal
    // Nothing saved yet: the file is written soon after the start, so it
    // always describes the chip in the socket.
    static constexpr quint64 kNotSaved = ~quint64(0);
    quint64 m_savedRevision = kNotSaved;      // the chip as the state file holds it
    quint64 m_attemptedRevision = kNotSaved;  // the chip as last saved or tried to
};

}
