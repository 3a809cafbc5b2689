// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"

#include <QCoreApplication>

#include <atomic>

namespace zentrik {

class ProgrammerLink;

// Wraps the writer's port so that a raised stop flag (Ctrl-C in the terminal,
// "中止" in the working dialog) ends the running device command quickly: the exchange in progress still completes (its command
// letter and arguments are out, so the writer is left between commands),
// and from the next exchange on every write fails and nothing arrives. The
// link then reports each remaining command as failed at once instead of
// waiting out its time-out. release() lets I/O through again for the clean-up;
// rearm() makes the next stop count again, for the next command.
//
// A stop that arrives during a command's last exchange cuts nothing off: the
// command ended as it would have, and stopTookEffect() says so.
class InterruptiblePort final : public Port
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::InterruptiblePort)

public:
    InterruptiblePort(Port &inner, const std::atomic<bool> &stop);

    void release();
    // The flag's owner has lowered it; the next raise stops again.
    void rearm();
    // True once a raised stop has refused an exchange (or the opening)
    // since rearm().
    bool stopTookEffect() const { return m_tookEffect; }
    // Raised as well whenever the stop takes effect (and lowered by
    // rearm()), for whoever must fall silent then: what the command says
    // from there on is the cut-off's echo, not its outcome.
    void raiseOnStop(std::atomic<bool> &flag) { m_tookEffectFlag = &flag; }

    // While held, a raised stop lets exchanges through; it takes effect at
    // the first exchange after the hold ends.
    class Hold
    {
    public:
        // Holds only a port whose stop has not taken effect: a sequence
        // that was already cut off is not resumed. Null holds nothing.
        explicit Hold(InterruptiblePort *port);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        InterruptiblePort *m_port = nullptr;
    };

    void configure(const PortChoice &choice) override { m_inner.configure(choice); }
    PortChoice choice() const override { return m_inner.choice(); }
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
    // Cuts the port off when the stop is raised and nothing lets it through.
    void noteStop();

    Port &m_inner;
    const std::atomic<bool> &m_stop;
    bool m_cutOff = false;
    bool m_released = false;
    bool m_held = false;
    bool m_tookEffect = false;
    std::atomic<bool> *m_tookEffectFlag = nullptr;
};

// How the writer was left after a stop.
enum class StopEnding {
    PortClosed,           // nothing to leave: the port was not open
    LeftProgrammingMode,  // 'L' was answered
    NoAnswer,             // 'L' went unanswered
};

// The clean-up after a stopped command: lets the port talk again and, when it
// is open, sends 'L', since the writer may be in programming mode, holding
// the chip in reset.
StopEnding leaveAfterStop(InterruptiblePort &port, ProgrammerLink &link);

}
