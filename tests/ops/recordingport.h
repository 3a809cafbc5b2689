// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"

#include <QByteArrayList>

#include <functional>
#include <mutex>

namespace zentrik::test {

// A port in front of another that keeps the wire trace: one entry per
// command, the letter with every argument byte written after it (a command
// begins where the link discards the input). The trace may be read on
// another thread than the one the link runs on. A reply filter may change what
// the host receives, to show it replies the virtual writer would not give.
class RecordingPort final : public Port
{
public:
    // Gets the command the reply belongs to and the reply as received.
    using ReplyFilter = std::function<QByteArray(const QByteArray &command, const QByteArray &reply)>;

    explicit RecordingPort(Port &inner)
        : m_inner(inner)
    {
    }

    void setReplyFilter(ReplyFilter filter) { m_filter = std::move(filter); }

    QByteArrayList commands() const;
    // The commands' letters in order, as one text ("SVvTPsL…").
    QByteArray letters() const;
    int count(char letter) const;
    qint64 bytesSent() const;
    qint64 bytesReceived() const;
    void clearTrace();

    void configure(const PortChoice &choice) override { m_inner.configure(choice); }
    PortChoice choice() const override { return m_inner.choice(); }
    bool open() override { return m_inner.open(); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    void discardInput() override;
    bool write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override { return m_inner.bytesAvailable(); }
    QByteArray takeAll() override;
    bool waitForData(int milliseconds) override { return m_inner.waitForData(milliseconds); }
    QString errorString() const override { return m_inner.errorString(); }
    bool hasError() const override { return m_inner.hasError(); }

private:
    Port &m_inner;
    ReplyFilter m_filter;
    mutable std::mutex m_mutex;  // guards the trace
    QByteArrayList m_commands;
    bool m_commandOpen = false;
    qint64 m_bytesReceived = 0;
};

}
