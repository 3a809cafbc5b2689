// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"
#include "link/telnetcodec.h"

#include <QCoreApplication>

#include <memory>

class QTcpSocket;

namespace zentrik {

// The writer's line through a serial-over-network server (ser2net, a serial
// device server), as a raw TCP stream or as Telnet with the COM-PORT-OPTION.
// Used blocking, like the serial port: no event loop is needed, and each
// exchange costs no more wake-ups than on a local line. Nagle's delay is off,
// so every write leaves at once. A connection that fails or that the server
// closes is closed here and reports why, naming the address.
class NetworkPort final : public Port
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::NetworkPort)

public:
    NetworkPort();
    ~NetworkPort() override;

    // Opens the choice's address; a choice without one does not open.
    void configure(const PortChoice &choice) override;
    PortChoice choice() const override { return m_choice; }
    bool open() override;
    void close() override;
    bool isOpen() const override;
    // Also has the server purge what it received from the line (RFC 2217).
    void discardInput() override;
    bool write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override;
    QByteArray takeAll() override;
    bool waitForData(int milliseconds) override;
    QString errorString() const override { return m_error; }
    bool hasError() const override { return !m_error.isEmpty(); }

private:
    bool isTelnet() const;
    bool connectToServer();
    bool negotiate();
    // Moves what the socket holds into the received bytes; false when the
    // connection broke.
    bool pump();
    bool send(const QByteArray &bytes);
    void acknowledgeAtOnce();
    bool fail(const QString &reason);
    QString socketFailure() const;

    PortChoice m_choice;
    // Made in open(), on the thread that then uses it.
    std::unique_ptr<QTcpSocket> m_socket;
    TelnetCodec m_telnet;
    QByteArray m_received;
    QString m_error;
};

}
