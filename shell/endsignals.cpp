// SPDX-License-Identifier: MIT
#include "shell/endsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zentrik {

namespace {

// Written by the handler, read on the UI thread; made once per process.
int g_pipe[2] = {-1, -1};

// Runs in signal context, where little is allowed: write() is async-signal-safe, emitting a Qt
// signal is not.
extern "C" void onEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

// The pair stays open once made, so a later EndSignals object uses it again.
bool makePipe()
{
    if (g_pipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return false;
    // Non-blocking on both ends: the handler must not hang on a full buffer, and the draining loop
    // must stop when it is empty.
    for (int fd : g_pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

}

EndSignals::EndSignals(QObject *parent)
    : QObject(parent)
{
    if (!makePipe())
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Empties the socket, so signals that arrived together give one request.
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {}
        emit endRequested();
    });

    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, &m_previousTerm);
    sigaction(SIGHUP, &action, &m_previousHup);
}

EndSignals::~EndSignals()
{
    // Without a notifier no handler was installed, so there is nothing to put back.
    if (!m_notifier)
        return;
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    sigaction(SIGHUP, &m_previousHup, nullptr);
}

}
