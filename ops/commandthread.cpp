// SPDX-License-Identifier: MIT
#include "ops/commandthread.h"

#include "core/threadhandoff.h"

#include <memory>

namespace zentrik {

CommandThread::CommandThread()
{
    m_thread.setObjectName(QStringLiteral("device commands"));
    m_worker.moveToThread(&m_thread);
    // Its last word, on the thread itself; finish() hears it once wait() returns.
    connect(
        &m_thread, &QThread::finished, this, [this] { handedOver(&m_thread); }, Qt::DirectConnection);
    m_thread.start();
}

void CommandThread::finish()
{
    abandon();
    m_thread.quit();
    m_thread.wait();
    takenUp(&m_thread);
}

void CommandThread::post(std::function<void()> work, std::function<void()> done)
{
    // The answer goes to this object on the window's thread; once it is gone
    // there is nobody left to hear it, and Qt drops the answer.
    postCall(&m_worker, [this, work = std::move(work), done = std::move(done)] {
        work();
        postCall(this, done);
    });
}

void CommandThread::runAndWait(const std::function<void()> &work)
{
    if (onWorker()) {
        work();
        return;
    }
    if (!m_thread.isRunning())
        return;
    callAndWait(&m_worker, work);
}

bool CommandThread::callOnWindowThread(const std::function<void()> &call)
{
    if (QThread::currentThread() == thread()) {
        call();
        return true;
    }
    struct Pending
    {
        bool started = false;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    {
        const std::lock_guard lock(m_mutex);
        if (m_abandoned)
            return false;
    }
    postCall(this, [this, pending, &call] {
        {
            const std::lock_guard lock(m_mutex);
            if (m_abandoned)
                return;
            pending->started = true;
        }
        call();
        const std::lock_guard lock(m_mutex);
        pending->done = true;
        m_answered.notify_all();
    });
    // A call that has begun is waited for even when given up meanwhile: it
    // works with what the caller holds.
    std::unique_lock lock(m_mutex);
    m_answered.wait(lock, [&] { return pending->done || (m_abandoned && !pending->started); });
    return pending->done;
}

void CommandThread::abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_answered.notify_all();
}

bool CommandThread::takesWork() const
{
    const std::lock_guard lock(m_mutex);
    return !m_abandoned;
}

}
