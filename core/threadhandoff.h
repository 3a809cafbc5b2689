// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define ZENTRIK_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZENTRIK_THREAD_SANITIZER 1
#endif
#endif

#ifdef ZENTRIK_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace zentrik {

// Work handed from one thread to another through Qt, told to
// ThreadSanitizer. Qt is not built with it here, and the locks inside Qt
// that order a queued call after what its caller did, or a thread's end
// before wait() returns, are futexes it cannot see: everything handed over
// that way would read as raced. In a ThreadSanitizer build handedOver(mark)
// declares where one thread lets go and takenUp(mark) where the other picks
// up (the mark is any address both use); in every other build they are
// nothing, and postCall is a plain queued call.
#ifdef ZENTRIK_THREAD_SANITIZER
inline void handedOver(const void *mark)
{
    __tsan_release(const_cast<void *>(mark));
}
inline void takenUp(const void *mark)
{
    __tsan_acquire(const_cast<void *>(mark));
}

// A queued call as Qt keeps it. Posting moves the call into Qt's own copy,
// the caller's last touch of it: that move lets go, marked by the copy's own
// address, and the copy takes it up before the call runs. Qt frees its copy
// on whichever thread drops it last, the caller's or the receiver's: the
// call lets go again when done, and the copy is taken up where it is freed.
template<typename Call>
class HandedOverCall
{
public:
    explicit HandedOverCall(Call call)
        : m_call(std::move(call))
    {
    }
    HandedOverCall(HandedOverCall &&other) noexcept
        : m_call(std::move(other.m_call))
    {
        handedOver(this);
    }
    ~HandedOverCall() { takenUp(this); }
    HandedOverCall(const HandedOverCall &) = delete;
    HandedOverCall &operator=(const HandedOverCall &) = delete;
    HandedOverCall &operator=(HandedOverCall &&) = delete;

    void operator()()
    {
        takenUp(this);
        m_call();
        handedOver(this);
    }

private:
    Call m_call;
};
#else
inline void handedOver(const void *)
{
}
inline void takenUp(const void *)
{
}
#endif

// Runs `call` on `receiver`'s thread, later, as a queued call does; the
// call sees what the caller did before.
template<typename Call>
void postCall(QObject *receiver, Call call)
{
#ifdef ZENTRIK_THREAD_SANITIZER
    QMetaObject::invokeMethod(receiver, HandedOverCall<Call>(std::move(call)), Qt::QueuedConnection);
#else
    QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
#endif
}

// Runs `call` on `receiver`'s thread, from another thread, and waits until
// it has run (or was dropped with the receiver); the caller then sees what
// the call did. Not Qt::BlockingQueuedConnection: Qt frees that call on the
// waiting thread before its return, ahead of anything that could be told.
void callAndWait(QObject *receiver, const std::function<void()> &call);

}
