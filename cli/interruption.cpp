#include "cli/interruption.h"

#include <csignal>

namespace zentrik::Interruption {

namespace {

std::atomic<bool> g_raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

extern "C" void onSignal(int)
{
    g_raised.store(true);
}

}

void install()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // The second signal finds the default action again and ends the program.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal: the writer must not stay in programming mode either.
    sigaction(SIGHUP, &action, nullptr);
}

const std::atomic<bool> &flag()
{
    return g_raised;
}

bool raised()
{
    return g_raised.load();
}

}
