// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace zentrik {

// The thread the window's device commands run on, so that the window stays
// live while a command waits on the writer. Its event loop takes one piece
// of work at a time; the work calls back to the window's thread, where the
// widgets and the images' views live, and waits there for the answer.
//
// The ports the work opens are made, used and closed on this thread only.
class CommandThread final : public QObject
{
    Q_OBJECT

public:
    CommandThread();
    ~CommandThread() override { finish(); }

    CommandThread(const CommandThread &) = delete;
    CommandThread &operator=(const CommandThread &) = delete;

    bool onWorker() const { return QThread::currentThread() == &m_thread; }

    // Runs `work` on the thread, then `done` on the caller's thread.
    void post(std::function<void()> work, std::function<void()> done);
    // Runs `work` on the thread and waits for it; for the window's thread
    // while no work runs (nothing would answer its calls back meanwhile).
    // Once the thread has ended nothing runs: nobody would take the work.
    void runAndWait(const std::function<void()> &work);
    // Runs `call` on the window's thread, from any thread: at once when
    // already there, else while the caller waits. False when the program
    // ended first and the call was given up.
    bool callOnWindowThread(const std::function<void()> &call);
    // Every call back that waits, or comes later, is given up.
    void abandon();
    // False once the calls back are given up: work posted from then on
    // would find nobody to answer it, or never run.
    bool takesWork() const;
    // Gives the calls back up, then ends the thread once its work is over;
    // before anything the work uses is taken down.
    void finish();

private:
    QThread m_thread;
    QObject m_worker;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_abandoned = false;
};

}
