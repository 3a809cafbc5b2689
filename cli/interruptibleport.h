#pragma once

#include "link/port.h"

#include <QCoreApplication>

#include <atomic>

namespace zentrik {

// Wraps the writer's port so that a raised stop flag ends the running device
// command quickly: the exchange in progress still completes (its command
// letter and arguments are out, so the writer is left between commands),
// and from the next exchange on every write fails and nothing arrives. The
// link then reports each remaining command as failed at once instead of
// waiting out its time-out. release() lets I/O through again for the clean-up.
class InterruptiblePort final : public Port
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::InterruptiblePort)

public:
    InterruptiblePort(Port &inner, const std::atomic<bool> &stop);

    void release();

    void configure(int portNumber) override { m_inner.configure(portNumber); }
    int portNumber() const override { return m_inner.portNumber(); }
    bool open() override;
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    // Every exchange begins by discarding input: the boundary where a stop
    // takes effect.
    void discardInput() override;
    bool write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override;
    QByteArray takeAll() override;
    bool waitForData(int milliseconds) override;
    QString errorString() const override;
    bool hasError() const override;

private:
    Port &m_inner;
    const std::atomic<bool> &m_stop;
    bool m_cutOff = false;
    bool m_released = false;
};

}
