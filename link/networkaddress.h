// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace zentrik {

// A writer behind a serial-over-network server: `tcp://HOST:PORT` carries the
// line's bytes as they are, `rfc2217://HOST:PORT` speaks Telnet with the
// COM-PORT-OPTION, so the host sets the far end's line and purges its buffers.
struct NetworkAddress
{
    enum class Protocol { RawTcp, Rfc2217 };

    Protocol protocol = Protocol::RawTcp;
    QString host;  // without the brackets of an IPv6 address
    quint16 port = 0;

    // None for anything that is not one of the two forms with a host and a
    // port of 1–65535.
    static std::optional<NetworkAddress> parse(const QString &text);

    // The address as it is written, for messages: "rfc2217://rack3:7001".
    QString text() const;
    // The server port it reaches, whichever protocol: "rack3:7001", the host
    // in lower case. Two addresses with the same endpoint are one writer.
    QString endpoint() const;

    friend bool operator==(const NetworkAddress &, const NetworkAddress &) = default;
};

}
