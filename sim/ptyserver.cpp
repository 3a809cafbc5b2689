#include "sim/ptyserver.h"

#include "core/clock.h"
#include "sim/chipstatefile.h"
#include "sim/replyqueue.h"
#include "sim/virtualwriter.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PtyServer)
};

// The chip is saved once the line has been quiet this long, so a burst of
// programming costs one save, not one per byte.
constexpr double kQuietBeforeSave = 0.2;
// How long to wait before trying again when the terminal reports an error.
constexpr double kErrorBackOff = 0.01;

volatile std::sig_atomic_t g_stopSignal = 0;

void onStopSignal(int signal)
{
    g_stopSignal = signal;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

timespec toTimespec(double seconds)
{
    seconds = std::max(seconds, 0.0);
    timespec time;
    time.tv_sec = time_t(seconds);
    time.tv_nsec = long((seconds - double(time.tv_sec)) * 1e9);
    return time;
}

// The stop signals are blocked except inside ppoll(), so they can only end
// a wait, never interrupt the work between two waits.
sigset_t blockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stopSignals, signal);
        struct sigaction action = {};
        action.sa_handler = onStopSignal;
        sigaction(signal, &action, nullptr);
    }
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGHUP);
    return waitMask;
}

}

PtyServer::PtyServer(VirtualWriter &writer, const QString &statePath)
    : m_writer(writer)
    , m_statePath(statePath)
{
}

PtyServer::~PtyServer()
{
    closeTerminal();
}

bool PtyServer::open(QString *error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128] = {};
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0
        || ::ptsname_r(m_master, name, sizeof name) != 0) {
        *error = Tr::tr("Cannot make a pseudo-terminal: %1").arg(systemError());
        return false;
    }
    m_terminalPath = QString::fromLocal8Bit(name);
    // Held open for the whole run: without it the terminal hangs up each
    // time the host closes it, and reads on this side fail until it reopens.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings;
    if (m_slave < 0 || ::tcgetattr(m_slave, &settings) != 0) {
        *error = Tr::tr("Cannot open %1: %2").arg(m_terminalPath, systemError());
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B19200);
    settings.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(m_slave, TCSANOW, &settings) != 0) {
        *error = Tr::tr("Cannot set %1 to raw mode: %2").arg(m_terminalPath, systemError());
        return false;
    }
    return true;
}

void PtyServer::closeTerminal()
{
    for (int *fd : {&m_slave, &m_master}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool PtyServer::flushOutbox()
{
    while (!m_outbox.isEmpty()) {
        const ssize_t written = ::write(m_master, m_outbox.constData(), size_t(m_outbox.size()));
        if (written < 0)
            return errno == EAGAIN || errno == EINTR;
        m_outbox.remove(0, written);
    }
    return true;
}

bool PtyServer::saveDue() const
{
    return !m_statePath.isEmpty() && m_writer.chip().revision() != m_attemptedRevision;
}

void PtyServer::save()
{
    // After a failure the next change tries again, not the next pass.
    m_attemptedRevision = m_writer.chip().revision();
    QString error;
    if (ChipStateFile::save(m_statePath, m_writer.chip(), &error))
        m_savedRevision = m_attemptedRevision;
    else
        std::fprintf(stderr, "%s\n", qPrintable(Tr::tr("Cannot save %1: %2").arg(m_statePath, error)));
}

int PtyServer::serve()
{
    const sigset_t waitMask = blockStopSignals();
    // Replies are due at sub-millisecond times; the default 50 µs timer
    // slack would show in the emulated wire time.
    ::prctl(PR_SET_TIMERSLACK, 1UL);

    SteadyClock clock;
    ReplyQueue inFlight;
    double lastInput = clock.now();
    char buffer[4096];
    bool hungUp = false;

    while (!g_stopSignal) {
        double now = clock.now();
        m_outbox += inFlight.takeArrived(now);
        if (!flushOutbox()) {
            std::fprintf(stderr, "%s\n", qPrintable(Tr::tr("Cannot write to the terminal: %1").arg(systemError())));
            break;
        }
        if (m_outbox.isEmpty() && m_writer.isHungUp(now)) {
            hungUp = true;
            break;
        }

        std::optional<double> wake;
        const auto wakeBy = [&](std::optional<double> time) {
            if (time)
                wake = std::min(wake.value_or(*time), *time);
        };
        wakeBy(inFlight.nextArrival());
        wakeBy(m_writer.hangUpTime());
        if (saveDue())
            wakeBy(lastInput + kQuietBeforeSave);
        const timespec timeout = toTimespec(wake ? *wake - now : 0);

        pollfd terminal = {m_master, short(POLLIN | (m_outbox.isEmpty() ? 0 : POLLOUT)), 0};
        const int ready = ::ppoll(&terminal, 1, wake ? &timeout : nullptr, &waitMask);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "%s\n", qPrintable(Tr::tr("Cannot wait on the terminal: %1").arg(systemError())));
            break;
        }
        now = clock.now();
        if (ready > 0 && (terminal.revents & POLLIN)) {
            const ssize_t count = ::read(m_master, buffer, sizeof buffer);
            if (count > 0) {
                inFlight.append(m_writer.receive(QByteArray(buffer, count), now));
                lastInput = now;
            } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
                // EIO while no one has the terminal open: wait for the host.
                const timespec backOff = toTimespec(kErrorBackOff);
                ::ppoll(nullptr, 0, &backOff, &waitMask);
            }
        } else if (ready > 0 && (terminal.revents & (POLLHUP | POLLERR))) {
            const timespec backOff = toTimespec(kErrorBackOff);
            ::ppoll(nullptr, 0, &backOff, &waitMask);
        }
        if (saveDue() && now - lastInput >= kQuietBeforeSave)
            save();
    }

    if (!m_statePath.isEmpty() && m_writer.chip().revision() != m_savedRevision)
        save();
    // Closing the master drops the line for the host, as a pulled cable would.
    closeTerminal();
    if (hungUp)
        std::fprintf(stderr, "%s\n", qPrintable(Tr::tr("Hung up after %1 commands.").arg(m_writer.commandCount())));
    return EXIT_SUCCESS;
}

}
