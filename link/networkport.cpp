// SPDX-License-Identifier: MIT
#include "link/networkport.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace zentrik {

namespace {

// Nothing listening, or a server that never answers, ends well within the
// wire table's shortest time-out.
constexpr int kConnectMilliseconds = 3000;
constexpr int kWriteMilliseconds = 3000;
// A server that does not close its side in this time is left to do so later.
constexpr int kCloseMilliseconds = 1000;

}

NetworkPort::NetworkPort() = default;

NetworkPort::~NetworkPort() = default;

void NetworkPort::configure(const PortChoice &choice)
{
    m_choice = choice;
}

bool NetworkPort::isTelnet() const
{
    return m_choice.address && m_choice.address->protocol == NetworkAddress::Protocol::Rfc2217;
}

bool NetworkPort::open()
{
    if (isOpen())
        return true;
    m_error.clear();
    m_received.clear();
    m_telnet.reset();
    if (!m_choice.address) {
        m_error = tr("ネットワークのアドレスが指定されていません。");
        return false;
    }
    return connectToServer() && (!isTelnet() || negotiate());
}

bool NetworkPort::connectToServer()
{
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->connectToHost(m_choice.address->host, m_choice.address->port);
    if (!m_socket->waitForConnected(kConnectMilliseconds))
        return fail(socketFailure());
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

// The server must take the COM-PORT-OPTION before any data goes out: a
// plain Telnet server would leave the line at whatever speed it has.
bool NetworkPort::negotiate()
{
    if (!send(TelnetCodec::opening()))
        return false;
    const QDeadlineTimer deadline(kConnectMilliseconds);
    while (m_telnet.comPortOption() == TelnetCodec::ComPortOption::Pending) {
        if (deadline.hasExpired() || !m_socket->waitForReadyRead(int(deadline.remainingTime()))) {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                return fail(tr("%1: サーバーが接続を閉じました。").arg(m_choice.displayText()));
            if (deadline.hasExpired())
                return fail(tr("%1: サーバーが COM ポート制御（RFC 2217）に応答しません。").arg(m_choice.displayText()));
        }
        if (!pump())
            return false;
    }
    if (m_telnet.comPortOption() == TelnetCodec::ComPortOption::Refused)
        return fail(tr("%1: サーバーが COM ポート制御（RFC 2217）を受け付けません。").arg(m_choice.displayText()));
    // Whatever came before the server took the option is not the writer's.
    m_received.clear();
    return true;
}

// The server learns of the close before the next open reaches it: ser2net
// turns away a connection that comes while it still holds the line. So our
// side is shut for writing and the server's own close awaited.
void NetworkPort::close()
{
    if (!m_socket)
        return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        // flush() only says whether anything was still buffered; either way the rest goes out first.
        m_socket->flush();
        if (::shutdown(int(m_socket->socketDescriptor()), SHUT_WR) == 0) {
            const QDeadlineTimer deadline(kCloseMilliseconds);
            while (m_socket->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()
                   && m_socket->waitForReadyRead(int(deadline.remainingTime())))
                m_socket->readAll();
        }
    }
    m_socket->abort();
    m_socket.reset();
}

bool NetworkPort::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void NetworkPort::discardInput()
{
    if (!isOpen())
        return;
    pump();
    m_received.clear();
    if (isTelnet())
        send(TelnetCodec::purgeReceived());
}

bool NetworkPort::write(const QByteArray &bytes)
{
    if (!isOpen()) {
        if (m_error.isEmpty())
            m_error = tr("%1: 接続していません。").arg(m_choice.displayText());
        return false;
    }
    return send(isTelnet() ? TelnetCodec::escape(bytes) : bytes);
}

bool NetworkPort::send(const QByteArray &bytes)
{
    if (m_socket->write(bytes) != bytes.size())
        return fail(socketFailure());
    // Out at once, as on the serial line; only a full socket buffer waits.
    m_socket->flush();
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(kWriteMilliseconds))
            return fail(socketFailure());
    }
    return true;
}

qint64 NetworkPort::bytesAvailable()
{
    if (m_socket)
        pump();
    return m_received.size();
}

QByteArray NetworkPort::takeAll()
{
    if (m_socket)
        pump();
    return std::exchange(m_received, QByteArray());
}

bool NetworkPort::waitForData(int milliseconds)
{
    if (!isOpen())
        return false;
    const qsizetype before = m_received.size();
    const QDeadlineTimer deadline(milliseconds);
    if (!pump())
        return false;
    // Telnet's own bytes wake the wait too; only data ends it.
    while (m_received.size() == before && !deadline.hasExpired()) {
        if (!m_socket->waitForReadyRead(int(deadline.remainingTime()))) {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                fail(tr("%1: サーバーとの接続が切れました。").arg(m_choice.displayText()));
            break;
        }
        if (!pump())
            return false;
    }
    return m_received.size() > before;
}

bool NetworkPort::pump()
{
    // A connection aborted on a failure, or one Qt closed as the server went,
    // has nothing left to read: reading it would only draw Qt's warning.
    const QByteArray bytes = m_socket->isOpen() ? m_socket->readAll() : QByteArray();
    if (!bytes.isEmpty())
        acknowledgeAtOnce();
    if (!bytes.isEmpty()) {
        if (isTelnet()) {
            m_received += m_telnet.decode(bytes);
            const QByteArray replies = m_telnet.takeReplies();
            if (!replies.isEmpty() && !send(replies))
                return false;
        } else {
            m_received += bytes;
        }
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    // Bytes that came before the close are still the writer's.
    return fail(tr("%1: サーバーとの接続が切れました。").arg(m_choice.displayText()));
}

// The server's answer to a purge is a small segment of its own; a server
// with Nagle's algorithm on holds the writer's reply behind it until we
// acknowledge it, and Linux would delay that acknowledgement by up to 40 ms.
void NetworkPort::acknowledgeAtOnce()
{
#ifdef TCP_QUICKACK
    const int on = 1;
    ::setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

bool NetworkPort::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    if (m_socket)
        m_socket->abort();
    return false;
}

QString NetworkPort::socketFailure() const
{
    const QString address = m_choice.displayText();
    switch (m_socket->error()) {
    case QAbstractSocket::HostNotFoundError:
        return tr("%1: ホスト名を解決できません。").arg(address);
    case QAbstractSocket::ConnectionRefusedError:
        return tr("%1: 接続を拒否されました（サーバーが待ち受けていません）。").arg(address);
    case QAbstractSocket::SocketTimeoutError:
        return tr("%1: サーバーが応答しません。").arg(address);
    case QAbstractSocket::RemoteHostClosedError:
        return tr("%1: サーバーとの接続が切れました。").arg(address);
    default:
        return QStringLiteral("%1: %2").arg(address, m_socket->errorString());
    }
}

}
