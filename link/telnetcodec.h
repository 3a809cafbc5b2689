// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace zentrik {

// Telnet as a client of the COM-PORT-OPTION (RFC 854, RFC 2217) speaks it to
// a serial device server: the opening that sets the far end's line to 19200
// bit/s 8N1 without flow control, the purge of its buffers, and the data in
// both directions with 0xFF doubled. The server's own option requests are
// answered so that the session stays in binary mode; everything else it
// sends beside the data (its replies to our settings) is dropped.
class TelnetCodec
{
public:
    enum class ComPortOption { Pending, Accepted, Refused };

    // What the client sends first: the options it takes (COM-PORT-OPTION,
    // binary both ways, suppress-go-ahead) and the line settings.
    static QByteArray opening();
    // Empties the server's buffer of bytes the line received and has not
    // sent on yet.
    static QByteArray purgeReceived();
    static QByteArray escape(const QByteArray &data);

    // The data bytes within `bytes` from the server. Replies to its option
    // requests collect until takeReplies().
    QByteArray decode(const QByteArray &bytes);
    QByteArray takeReplies();
    ComPortOption comPortOption() const { return m_comPort; }
    // A new connection starts from nothing.
    void reset();

private:
    enum class State { Data, Command, Option, Subnegotiation, SubnegotiationCommand };

    void answer(char command, char option);

    State m_state = State::Data;
    char m_command = 0;
    QByteArray m_replies;
    ComPortOption m_comPort = ComPortOption::Pending;
};

}
