// SPDX-License-Identifier: MIT
#include "cli/socketprobe.h"

#include "core/reporter.h"
#include "link/port.h"
#include "link/programmerlink.h"

#include <cstdint>

namespace zentrik {

namespace {

// Tells what the writer's socket holds from one signature read, opening the port first if it is
// closed. Both failing paths store their reason before returning. A successful look leaves the
// earlier reason in place, so failure() has meaning only right after NoPort or NoWriter.
constexpr double kSecondsBetweenLooks = 0.25;
constexpr std::uint8_t kPinsHigh = 0xFF;

}

SocketProbe::SocketProbe(ProgrammerLink &link, const PortChoice &port)
    : m_link(link)
    , m_port(port)
{
}

SocketState SocketProbe::look()
{
    Port &port = m_link.port();
    if (!port.isOpen()) {
        // The link gets its port choice before open() is tried; a port already open skips both
        // steps.
        m_link.configurePort(m_port);
        if (!port.open()) {
            m_failure = port.errorString();
            m_link.setStatusText(StatusPanel::Messages, m_failure);
            return SocketState::NoPort;
        }
    }
    QByteArray signature;
    if (const LinkOutcome outcome = m_link.readSignature(signature); !outcome.good()) {
        m_failure = port.hasError() ? port.errorString() : outcome.failure;
        return SocketState::NoWriter;
    }
    // The middle byte, as the device check judges an empty socket.
    return std::uint8_t(signature.at(1)) == kPinsHigh ? SocketState::Empty : SocketState::Chip;
}

void SocketProbe::pause()
{
    m_link.waitSeconds(kSecondsBetweenLooks);
}

}
