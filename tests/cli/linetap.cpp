// SPDX-License-Identifier: MIT
#include "tests/cli/linetap.h"

#include <QList>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace zentrik::test {

namespace {

// Sits between a host program and a writer's terminal, passing bytes both ways and keeping a copy
// of each direction. The constructor opens the writer's terminal and a new pseudo-terminal for the
// host, then starts the thread that runs forward(). The two copies are shared with the tests under
// m_mutex. commands() cuts the host's bytes into commands, and count() counts those that start
// with a given letter.
void makeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(fd, TCSANOW, &settings);
    }
}

// Argument bytes after each command letter, as the host sends them.
int argumentCount(char letter)
{
    switch (letter) {
    case 'A':
    case 'T':  // the device code and a zero
        return 2;
    case 'c':
    case 'C':
    case 'D':
    case 'f':
    case 'l':
        return 1;
    default:
        return 0;
    }
}

}

LineTap::LineTap(const QString &writerTerminal)
{
    m_writer = ::open(writerTerminal.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_writer < 0 || m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || ::pipe(m_wake) != 0)
        return;
    const char *name = ::ptsname(m_master);
    // The tap keeps its own slave end open, so the master does not see a hang-up whenever the host
    // closes the terminal.
    m_slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (m_slave < 0)
        return;
    // Outside raw mode the terminal could echo bytes, translate line ends or hold input back until
    // a newline.
    makeRaw(m_writer);
    makeRaw(m_slave);
    m_hostTerminal = QString::fromLocal8Bit(name);
    // Started last, so a constructor that returned early leaves no thread to join.
    m_thread = std::thread([this] { forward(); });
}

LineTap::~LineTap()
{
    if (m_thread.joinable()) {
        // The byte makes the wake pipe readable, which brings forward() out of its endless poll;
        // the descriptors are closed only after the join, as the thread uses them until then.
        const char stop = 0;
        (void)!::write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_writer, m_master, m_slave, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

QByteArray LineTap::fromHost() const
{
    std::lock_guard lock(m_mutex);
    return m_fromHost;
}

QByteArray LineTap::fromWriter() const
{
    std::lock_guard lock(m_mutex);
    return m_fromWriter;
}

QList<QByteArray> LineTap::commands(const QByteArray &hostBytes)
{
    QList<QByteArray> result;
    for (qsizetype i = 0; i < hostBytes.size();) {
        // 'A' 00 10 'D' 55 is cut into one command of three bytes and one of two; a command broken
        // off at the end is kept short.
        const qsizetype length = 1 + argumentCount(hostBytes.at(i));
        result << hostBytes.mid(i, length);
        i += length;
    }
    return result;
}

void LineTap::forward()
{
    char buffer[4096];
    const auto pass = [&](int from, int to, QByteArray &seen) {
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count > 0) {
            (void)!::write(to, buffer, size_t(count));
            // The lock covers only the append, so a test reading the copy does not delay the bytes
            // themselves.
            std::lock_guard lock(m_mutex);
            seen.append(buffer, count);
        }
    };
    for (;;) {
        pollfd fds[3] = {{m_master, POLLIN, 0}, {m_writer, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0)
            continue;
        if (fds[2].revents)
            return;
        // A side that hung up (the writer exited) would wake poll at once, over and over.
        if ((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR))
            ::usleep(1000);
        // The tap passes bytes on at once; at 19200 bit/s a few bytes never fill a terminal's buffer.
        if (fds[0].revents & POLLIN)
            pass(m_master, m_writer, m_fromHost);
        if (fds[1].revents & POLLIN)
            pass(m_writer, m_master, m_fromWriter);
    }
}

qsizetype LineTap::count(const QList<QByteArray> &commands, char letter)
{
    // An argument byte equal to the letter is not counted, since only the first byte of a command
    // is compared.
    return std::count_if(commands.begin(), commands.end(),
                         [letter](const QByteArray &c) { return c.startsWith(letter); });
}

}
