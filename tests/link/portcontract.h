// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"

#include <QObject>

#include <memory>

namespace zentrik::test {

// What the link relies on from every Port. Each implementation adds a
// subclass that only creates its port, connected to a fresh virtual writer
// with its default answers.
class PortContract : public QObject
{
    Q_OBJECT

protected:
    // Configured for nothing yet and closed.
    virtual std::unique_ptr<Port> createPort() = 0;

private slots:
    void init();
    void cleanup();

    void opensWithTheConfiguredNumber();
    void answersACommand();
    void bytesTravelUnchanged();
    void discardDropsWaitingInput();
    void waitWithoutDataBlocksAndReturnsFalse();
    void closedPortRefusesWrites();
    void reopensAfterClose();

private:
    // Waits in slices until `count` bytes are waiting or 2 s passed.
    bool awaitBytes(qint64 count);
    QByteArray exchange(const QByteArray &command, qint64 replyLength);

    std::unique_ptr<Port> m_port;
};

}
