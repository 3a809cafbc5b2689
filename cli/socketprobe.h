// SPDX-License-Identifier: MIT
#pragma once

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
    // `portNumber`: the COM number the link opens when the port is closed
    // (a failed detection closes it).
    SocketProbe(ProgrammerLink &link, int portNumber);

    SocketState look();
    // The pause between two looks: gentle on the writer, short for the user.
    void pause();

private:
    ProgrammerLink &m_link;
    int m_portNumber;
};

}
