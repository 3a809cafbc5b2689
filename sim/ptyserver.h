// SPDX-License-Identifier: MIT
#pragma once

#include "sim/replyqueue.h"
#include "sim/terminaldelay.h"

#include <QByteArray>
#include <QString>

#include <csignal>

namespace zentrik {

class PseudoTerminal;
class SocketControl;
class VirtualWriter;

// Serves a virtual writer on a pseudo-terminal: the host's bytes go to the
// writer, its replies leave at their emulated times. When nothing is due it
// blocks; around the bytes of a busy line it polls, since waking from a block
// costs more than a fast exchange may take.
//
// The terminal itself delays every byte a little (TerminalDelay learns how
// much). So that the host sees the emulated wire time and not that plus the
// terminal's own, the server dates each byte it reads back by that delay and
// hands each reply over that much before it is due.
class PtyServer
{
public:
    PtyServer(VirtualWriter &writer, PseudoTerminal &terminal, const QString &statePath);
    PtyServer(const PtyServer &) = delete;
    PtyServer &operator=(const PtyServer &) = delete;

    // Lines on `control` change the socket (see SocketChange); "in" brings
    // a chip of `usualPart`.
    void setSocketControl(SocketControl &control, const QString &usualPart);

    // Until SIGINT, SIGTERM or SIGHUP, or until the hang-up fault closes the
    // terminal. Saves the chip when the line is quiet and at the end. The
    // result is the process's exit status.
    int serve();

private:
    double terminalDelay() const;
    bool deliver(double now);
    void readInput(double now);
    int waitForWork(double now);
    void serveControl();
    void backOff();
    bool saveDue() const;
    void save();

    VirtualWriter &m_writer;
    PseudoTerminal &m_terminal;
    QString m_statePath;
    SocketControl *m_control = nullptr;
    QString m_usualPart;
    sigset_t m_waitMask;
    ReplyQueue m_inFlight;
    QByteArray m_outbox;  // reply bytes due but not yet taken by the terminal
    TerminalDelay m_delay;
    double m_lastInput = 0;
    double m_pollUntil = 0;  // keep polling, a command is likely to follow
    // Nothing saved yet: the file is written soon after the start, so it
    // always describes the chip in the socket.
    static constexpr quint64 kNotSaved = ~quint64(0);
    quint64 m_savedRevision = kNotSaved;      // the chip as the state file holds it
    quint64 m_attemptedRevision = kNotSaved;  // the chip as last saved or tried to
};

}
