// SPDX-License-Identifier: MIT
#include "cli/interruption.h"

#include <csignal>

namespace zentrik::Interruption {

namespace {

std::atomic<int> g_signals{0};
std::atomic<int> g_signalsToStop{1};
std::atomic<bool> g_end{false};
std::atomic<bool> g_stop{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the flags are set from a signal handler");

extern "C" void onSignal(int signal)
{
    const int count = g_signals.fetch_add(1) + 1;
    g_end.store(true);
    if (count >= g_signalsToStop.load())
        g_stop.store(true);
    if (count > g_signalsToStop.load()) {
        // The default action again: delivered as soon as this handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

}

void install(Mode mode)
{
    g_signalsToStop.store(mode == Mode::StopAtOnce ? 1 : 2);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // One signal at a time, so the count is never raced by a second handler.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal: the writer must not stay in programming mode either.
    sigaction(SIGHUP, &action, nullptr);
}

const std::atomic<bool> &flag()
{
    return g_stop;
}

bool raised()
{
    return g_stop.load();
}

const std::atomic<bool> &endFlag()
{
    return g_end;
}

}
