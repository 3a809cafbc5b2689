// SPDX-License-Identifier: MIT
#include "link/networkaddress.h"
#include "link/networkport.h"
#include "tests/support/ser2netprocess.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <future>
#include <thread>

using namespace zentrik;

namespace {

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray result;
    for (const int byte : list)
        result += char(byte);
    return result;
}

// What a COM-PORT-OPTION server says first: it takes the option.
const QByteArray kDoComPort = bytes({0xFF, 0xFD, 0x2C});

// A server of a few lines on a loopback port, on a thread of its own since
// the port under test blocks: it takes one connection, runs `script` on it
// and keeps everything the client sent.
class FakePeer
{
public:
    using Script = std::function<void(QTcpSocket &)>;

    explicit FakePeer(Script script)
    {
        std::promise<quint16> listening;
        m_port = 0;
        auto ready = listening.get_future();
        m_thread = std::thread([this, script = std::move(script), promise = std::move(listening)]() mutable {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            promise.set_value(server.serverPort());
            if (!server.waitForNewConnection(5000))
                return;
            QTcpSocket *socket = server.nextPendingConnection();
            script(*socket);
            // Whatever else the client sends until it hangs up.
            while (socket->state() == QAbstractSocket::ConnectedState && socket->waitForReadyRead(5000))
                m_received += socket->readAll();
            // A script that closed the socket left nothing to read.
            if (socket->isOpen())
                m_received += socket->readAll();
        });
        m_port = ready.get();
    }

    ~FakePeer()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    QString address() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(m_port); }
    // After the client closed: everything it sent.
    QByteArray received()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_received;
    }

    // Reads until `count` more bytes came or 2 s passed.
    static QByteArray read(QTcpSocket &socket, qsizetype count)
    {
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (got.size() < count && timer.elapsed() < 2000) {
            socket.waitForReadyRead(50);
            got += socket.read(count - got.size());
        }
        return got;
    }

    // Appends what was read to the record the test checks.
    void keep(const QByteArray &got) { m_received += got; }

private:
    std::thread m_thread;
    quint16 m_port;
    QByteArray m_received;
};

void send(QTcpSocket &socket, const QByteArray &data)
{
    socket.write(data);
    socket.waitForBytesWritten(1000);
}

PortChoice choiceAt(const QString &address)
{
    return PortChoice::at(*NetworkAddress::parse(address));
}

bool awaitBytes(Port &port, qint64 count)
{
    QElapsedTimer timer;
    timer.start();
    while (port.bytesAvailable() < count && timer.elapsed() < 2000)
        port.waitForData(10);
    return port.bytesAvailable() >= count;
}

}

class NetworkPortTest : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("raw") << "tcp://rack3:7001" << true << "tcp://rack3:7001"
                             << "rack3:7001";
        QTest::newRow("rfc2217") << "rfc2217://Rack3:7001" << true << "rfc2217://Rack3:7001"
                                 << "rack3:7001";
        QTest::newRow("scheme in capitals") << "TCP://10.0.0.5:2000" << true << "tcp://10.0.0.5:2000"
                                            << "10.0.0.5:2000";
        QTest::newRow("ipv6") << "rfc2217://[::1]:7001" << true << "rfc2217://[::1]:7001"
                              << "[::1]:7001";
        QTest::newRow("ipv6 unbracketed") << "tcp://::1:7001" << false << ""
                                          << "";
        QTest::newRow("no port") << "tcp://rack3" << false << ""
                                 << "";
        QTest::newRow("port zero") << "tcp://rack3:0" << false << ""
                                   << "";
        QTest::newRow("port too big") << "tcp://rack3:65536" << false << ""
                                      << "";
        QTest::newRow("port with sign") << "tcp://rack3:+7001" << false << ""
                                        << "";
        QTest::newRow("no host") << "tcp://:7001" << false << ""
                                 << "";
        QTest::newRow("a path after") << "tcp://rack3:7001/x" << false << ""
                                      << "";
        QTest::newRow("other scheme") << "telnet://rack3:7001" << false << ""
                                      << "";
        QTest::newRow("device path") << "/dev/ttyUSB0" << false << ""
                                     << "";
    }

    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::optional<NetworkAddress> address = NetworkAddress::parse(text);
        QCOMPARE(address.has_value(), valid);
        if (address) {
            QTEST(address->text(), "shown");
            QTEST(address->endpoint(), "endpoint");
        }
    }

    // The opening: the option, binary both ways, and the line at 19200 8N1
    // without flow control; the server's own request for an echo is declined.
    void negotiatesTheLine()
    {
        FakePeer peer([](QTcpSocket &socket) { send(socket, kDoComPort + bytes({0xFF, 0xFB, 0x01})); });
        NetworkPort port;
        port.configure(choiceAt(peer.address()));
        QVERIFY2(port.open(), qPrintable(port.errorString()));
        port.close();
        const QByteArray sent = peer.received();
        QVERIFY2(sent.startsWith(bytes({0xFF, 0xFB, 0x2C})), sent.toHex(' ').constData());
        for (const QByteArray &expected : {
                 bytes({0xFF, 0xFB, 0x00}), bytes({0xFF, 0xFD, 0x00}),                 // binary
                 bytes({0xFF, 0xFA, 0x2C, 0x01, 0x00, 0x00, 0x4B, 0x00, 0xFF, 0xF0}),  // 19200
                 bytes({0xFF, 0xFA, 0x2C, 0x02, 0x08, 0xFF, 0xF0}),                    // 8 bits
                 bytes({0xFF, 0xFA, 0x2C, 0x03, 0x01, 0xFF, 0xF0}),                    // no parity
                 bytes({0xFF, 0xFA, 0x2C, 0x04, 0x01, 0xFF, 0xF0}),                    // 1 stop bit
                 bytes({0xFF, 0xFA, 0x2C, 0x05, 0x01, 0xFF, 0xF0}),                    // no flow control
                 bytes({0xFF, 0xFE, 0x01}),                                            // no echo
             })
            QVERIFY2(sent.contains(expected), qPrintable(expected.toHex(' ') + " not in " + sent.toHex(' ')));
    }

    // Flash images are full of 0xFF: doubled on the way out, undoubled on
    // the way in, with the server's replies to our settings dropped between
    // the data. Discarding input has the server purge its receive buffer.
    void escapesIacBothWays()
    {
        FakePeer peer([](QTcpSocket &socket) {
            send(socket, kDoComPort);
            FakePeer::read(socket, 1);  // the opening has begun
            socket.waitForReadyRead(200);
            socket.readAll();
            send(socket, bytes({0xFF, 0xFF, 0x0D, 0xFF, 0xFA, 0x2C, 0x65, 0x00, 0x00, 0x4B, 0x00, 0xFF, 0xF0, 0xFF,
                                0xFF, 0xFF, 0xFF}));
        });
        NetworkPort port;
        port.configure(choiceAt(peer.address()));
        QVERIFY2(port.open(), qPrintable(port.errorString()));
        QVERIFY(awaitBytes(port, 4));
        QCOMPARE(port.takeAll(), bytes({0xFF, 0x0D, 0xFF, 0xFF}));
        port.discardInput();
        QVERIFY(port.write(bytes({'D', 0xFF})));
        QVERIFY(port.write(bytes({0xFF, 0x00, 0xFF})));
        QTest::qWait(100);
        port.close();
        const QByteArray sent = peer.received();
        const QByteArray tail =
            bytes({0xFF, 0xFA, 0x2C, 0x0C, 0x01, 0xFF, 0xF0, 'D', 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF});
        QVERIFY2(sent.endsWith(tail), sent.toHex(' ').constData());
    }

    // A Telnet server that will not control the line, and one that never
    // says: each ends the open with the address in the reason.
    void peerWithoutTheOption_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refuses") << bytes({0xFF, 0xFE, 0x2C}) << QStringLiteral("を受け付けません");
        QTest::newRow("silent") << QByteArray() << QStringLiteral("に応答しません");
    }

    void peerWithoutTheOption()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        FakePeer peer([answer](QTcpSocket &socket) {
            if (!answer.isEmpty())
                send(socket, answer);
        });
        NetworkPort port;
        port.configure(choiceAt(peer.address()));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!port.open());
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!port.isOpen());
        QVERIFY2(port.errorString().startsWith(peer.address() + QStringLiteral(": ")), qPrintable(port.errorString()));
        QVERIFY2(port.errorString().contains(reason), qPrintable(port.errorString()));
        QVERIFY(!port.write("S"));
    }

    // Nothing listening, or a name that does not resolve: refused at once,
    // naming the address, never after a time-out.
    void unreachableServer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << QStringLiteral("tcp://127.0.0.1:%1").arg(test::freeLoopbackPort())
                                 << QStringLiteral("接続を拒否されました");
        QTest::newRow("unknown host") << QStringLiteral("rfc2217://no-such-writer.invalid:7001")
                                      << QStringLiteral("ホスト名を解決できません");
    }

    void unreachableServer()
    {
        QFETCH(QString, address);
        QFETCH(QString, reason);
        NetworkPort port;
        port.configure(choiceAt(address));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!port.open());
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(port.hasError());
        QCOMPARE(port.errorString(),
                 address + QStringLiteral(": ") + port.errorString().section(QStringLiteral(": "), 1));
        QVERIFY2(port.errorString().contains(reason), qPrintable(port.errorString()));
    }

    // The server goes away while a reply is awaited: the wait ends at once
    // with the port closed and the reason, not as a quiet time-out. Looking
    // for data afterwards reads nothing from the closed socket, so Qt has
    // nothing to warn of.
    void serverGoesAway()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        FakePeer peer([](QTcpSocket &socket) {
            send(socket, kDoComPort);
            FakePeer::read(socket, 3);
            socket.close();
        });
        NetworkPort port;
        port.configure(choiceAt(peer.address()));
        QVERIFY2(port.open(), qPrintable(port.errorString()));
        QElapsedTimer timer;
        timer.start();
        while (!port.hasError() && timer.elapsed() < 2000)
            port.waitForData(100);
        QVERIFY(port.hasError());
        QVERIFY(!port.isOpen());
        QVERIFY2(port.errorString().contains(peer.address()), qPrintable(port.errorString()));
        QVERIFY(!port.write("S"));
        QCOMPARE(port.bytesAvailable(), 0);
        QVERIFY(port.takeAll().isEmpty());
        QVERIFY(!port.waitForData(10));
    }
};

QTEST_GUILESS_MAIN(NetworkPortTest)
#include "tst_networkport.moc"
