// SPDX-License-Identifier: MIT
#pragma once

#include "link/portchoice.h"

#include <QString>

namespace zentrik {

class ProgrammerLink;

// What the socket holds, as the signature read outside programming mode
// tells it (the read the toolbar commands start with).
enum class SocketState {
    Empty,     // every pin reads high: no chip
    Chip,      // some chip, not yet judged
    NoPort,    // the port would not open
    NoWriter,  // the writer did not answer
};

// Looks into the writer's socket between two chips of a loop.
class SocketProbe
{
public:
    // `port`: the line the link opens when the port is closed (a failed
    // detection closes it).
    SocketProbe(ProgrammerLink &link, const PortChoice &port);

    SocketState look();
    // Why the last look found no port or no writer: the port's own reason,
    // which names it, or else the exchange that went unanswered.
    const QString &failure() const { return m_failure; }
    // The pause between two looks: gentle on the writer, short for the user.
    void pause();

private:
    ProgrammerLink &m_link;
    PortChoice m_port;
    QString m_failure;
};

}
