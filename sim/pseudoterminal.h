// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// A pseudo-terminal in raw mode. It keeps a descriptor of the terminal's
// own side open, so the host may close and reopen the terminal as often as
// it likes without the line hanging up in between.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;
    ~PseudoTerminal();

    // False, with the reason in `error`, when no terminal can be had.
    bool open(QString *error);
    // Closing the master drops the line for the host, as a pulled cable would.
    void close();
    // Waits, at most `seconds`, until the host has read what was written.
    // A hang-up would throw away what it has not read yet, which a real
    // line's last bytes, already in the host's buffer, survive.
    void waitUntilRead(double seconds);

    QString path() const { return m_path; }
    // Non-blocking.
    int master() const { return m_master; }

private:
    QString m_path;
    int m_master = -1;
    int m_slave = -1;
};

}
