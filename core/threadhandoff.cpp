// SPDX-License-Identifier: MIT
#include "core/threadhandoff.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace zentrik {

namespace {

struct Answer
{
    std::mutex mutex;
    std::condition_variable given;
    bool done = false;
};

// Travels with the call and answers once: after the call, or where a call
// dropped unrun is freed. Not std::promise: it makes the programs name the
// dynamic loader as a library of their own.
class Answerer
{
public:
    explicit Answerer(std::shared_ptr<Answer> answer)
        : m_answer(std::move(answer))
    {
    }
    Answerer(Answerer &&) noexcept = default;
    Answerer(const Answerer &) = delete;
    Answerer &operator=(const Answerer &) = delete;
    Answerer &operator=(Answerer &&) = delete;
    ~Answerer() { answer(); }

    void answer()
    {
        const std::shared_ptr<Answer> answer = std::exchange(m_answer, nullptr);
        if (!answer)
            return;
        const std::lock_guard lock(answer->mutex);
        answer->done = true;
        answer->given.notify_all();
    }

private:
    std::shared_ptr<Answer> m_answer;
};

}

void callAndWait(QObject *receiver, const std::function<void()> &call)
{
    auto answer = std::make_shared<Answer>();
    postCall(receiver, [&call, answerer = Answerer(answer)]() mutable {
        call();
        answerer.answer();
    });
    std::unique_lock lock(answer->mutex);
    answer->given.wait(lock, [&] { return answer->done; });
}

}
