// SPDX-License-Identifier: MIT
#include "tests/link/portcontract.h"

#include <QElapsedTimer>
#include <QTest>

namespace zentrik::test {

namespace {

// Runs the same checks on whichever Port a subclass creates. Before each test init() makes a new
// port, configures it as COM1 and opens it, and cleanup() destroys it, so no input or error
// carries over. Replies are awaited in short slices up to a deadline, since a port may deliver
// them piece by piece.
constexpr int kSliceMilliseconds = 10;
constexpr int kReplyMilliseconds = 2000;

}

void PortContract::init()
{
    m_port = createPort();
    QVERIFY(m_port);
    m_port->configure(PortChoice::com(1));
    QVERIFY2(m_port->open(), qPrintable(m_port->errorString()));
}

void PortContract::cleanup()
{
    m_port.reset();
}

bool PortContract::awaitBytes(qint64 count)
{
    QElapsedTimer timer;
    timer.start();
    while (m_port->bytesAvailable() < count && timer.elapsed() < kReplyMilliseconds)
        m_port->waitForData(kSliceMilliseconds);
    // Looks at the count again, so bytes that arrived during the last slice still count after the
    // deadline.
    return m_port->bytesAvailable() >= count;
}

// Drops old input first, then sends the command byte by byte. A refused write and a late reply
// both give an empty array, which fails the caller's comparison.
QByteArray PortContract::exchange(const QByteArray &command, qint64 replyLength)
{
    m_port->discardInput();
    for (char byte : command) {
        if (!m_port->write(QByteArray(1, byte)))
            return {};
    }
    return awaitBytes(replyLength) ? m_port->takeAll() : QByteArray();
}

void PortContract::opensWithTheConfiguredNumber()
{
    // init() has already opened the port as COM1, so it is closed before it gets another number.
    m_port->close();
    m_port->configure(PortChoice::com(3));
    QCOMPARE(m_port->choice().comNumber, 3);
    QVERIFY(m_port->open());
    QVERIFY(m_port->isOpen());
    QVERIFY(!m_port->hasError());
    QVERIFY(m_port->errorString().isEmpty());
}

void PortContract::answersACommand()
{
    QVERIFY(m_port->write("S"));
    QVERIFY(awaitBytes(7));
    QCOMPARE(m_port->takeAll(), QByteArray("AVR ISP"));
    QCOMPARE(m_port->bytesAvailable(), qint64(0));
}

// CR and LF and bytes above 0x7F, both ways: a terminal in text mode would
// turn the writer's carriage return into a line feed.
void PortContract::bytesTravelUnchanged()
{
    const QByteArray cr(1, 13);
    QCOMPARE(exchange(QByteArray("A\x00\x0D", 3), 1), cr);
    QCOMPARE(exchange(QByteArray("D\x0A", 2), 1), cr);
    QCOMPARE(exchange(QByteArray("A\x00\x0E", 3), 1), cr);
    QCOMPARE(exchange(QByteArray("D\xFF", 2), 1), cr);
    QCOMPARE(exchange(QByteArray("A\x00\x0D", 3), 1), cr);
    // The address was set back to 0x000D, where 0x0A was written.
    QCOMPARE(exchange("d", 1), QByteArray(1, 0x0A));
    QCOMPARE(exchange(QByteArray("A\x00\x0E", 3), 1), cr);
    QCOMPARE(exchange("d", 1), QByteArray(1, char(0xFF)));
}

void PortContract::discardDropsWaitingInput()
{
    QVERIFY(m_port->write("S"));
    QVERIFY(awaitBytes(7));
    m_port->discardInput();
    QCOMPARE(m_port->bytesAvailable(), qint64(0));
    QVERIFY(m_port->takeAll().isEmpty());
}

void PortContract::waitWithoutDataBlocksAndReturnsFalse()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!m_port->waitForData(50));
    // Allows 5 ms for timers that fire a little early.
    QVERIFY2(timer.elapsed() >= 45, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!m_port->hasError());
}

void PortContract::closedPortRefusesWrites()
{
    m_port->close();
    QVERIFY(!m_port->isOpen());
    QVERIFY(!m_port->write("S"));
}

void PortContract::reopensAfterClose()
{
    m_port->close();
    QVERIFY(m_port->open());
    QCOMPARE(exchange("V", 2), QByteArray("39"));
    QVERIFY(!m_port->hasError());
}

}
