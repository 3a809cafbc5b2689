// SPDX-License-Identifier: MIT
#include "sim/ptyserver.h"

#include "core/clock.h"
#include "sim/chipstatefile.h"
#include "sim/diagnostic.h"
#include "sim/pseudoterminal.h"
#include "sim/socketchange.h"
#include "sim/socketcontrol.h"
#include "sim/virtualwriter.h"

#include <QCoreApplication>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PtyServer)
};

// The chip is saved once the line has been quiet this long, so a burst of
// programming costs one save, not one per byte.
constexpr double kQuietBeforeSave = 0.2;
// After a reply the host's next command usually follows within this time.
constexpr double kPollAfterReply = 0.0005;
// Wakes this much before a reply is due and polls the rest: a timer alone
// may fire tens of microseconds late.
constexpr double kPollBeforeDue = 0.0002;
// Waits this long before trying again when the terminal reports an error.
constexpr double kErrorBackOff = 0.01;
// How long the last replies before a hang-up may wait for the host to read them.
constexpr double kHangUpGrace = 1.0;
// No more than half a byte on the wire is made up for.
constexpr double kMaxTerminalDelay = kWireBitsPerByte / kWireBitsPerSecond / 2;

volatile std::sig_atomic_t g_stopSignal = 0;

void onStopSignal(int signal)
{
    g_stopSignal = signal;
}

timespec toTimespec(double seconds)
{
    seconds = std::max(seconds, 0.0);
    timespec time;
    time.tv_sec = time_t(seconds);
    time.tv_nsec = long((seconds - double(time.tv_sec)) * 1e9);
    return time;
}

// The stop signals are blocked except inside ppoll(), so they end a wait and
// never interrupt the work between two waits.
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
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigdelset(&waitMask, signal);
    return waitMask;
}

}

PtyServer::PtyServer(VirtualWriter &writer, PseudoTerminal &terminal, const QString &statePath)
    : m_writer(writer)
    , m_terminal(terminal)
    , m_statePath(statePath)
{
}

void PtyServer::setSocketControl(SocketControl &control, const QString &usualPart)
{
    m_control = &control;
    m_usualPart = usualPart;
}

int PtyServer::serve()
{
    m_waitMask = blockStopSignals();
    // Replies are due at sub-millisecond times; the default 50 µs timer
    // slack would show in the emulated wire time.
    ::prctl(PR_SET_TIMERSLACK, 1UL);

    SteadyClock clock;
    m_lastInput = clock.now();
    bool hungUp = false;
    while (!g_stopSignal) {
        double now = clock.now();
        if (!deliver(now))
            break;
        if (m_outbox.isEmpty() && m_writer.isHungUp(now)) {
            hungUp = true;
            break;
        }
        const int ready = waitForWork(now);
        if (ready < 0 && errno != EINTR) {
            complain(Tr::tr("端末を待てません: %1").arg(systemError()));
            break;
        }
        now = clock.now();
        if (ready > 0)
            readInput(now);
        if (saveDue() && now - m_lastInput >= kQuietBeforeSave)
            save();
    }

    if (!m_statePath.isEmpty() && m_writer.chip().revision() != m_savedRevision)
        save();
    if (hungUp)
        m_terminal.waitUntilRead(kHangUpGrace);
    m_terminal.close();
    if (hungUp)
        complain(Tr::tr("%1 個のコマンドの後で回線を切りました。").arg(m_writer.commandCount()));
    return EXIT_SUCCESS;
}

double PtyServer::terminalDelay() const
{
    return std::min(m_delay.perPassage(), kMaxTerminalDelay);
}

bool PtyServer::deliver(double now)
{
    const QByteArray due = m_inFlight.takeArrived(now + terminalDelay());
    if (due.isEmpty() && m_outbox.isEmpty())
        return true;
    m_outbox += due;
    m_pollUntil = now + kPollAfterReply;
    while (!m_outbox.isEmpty()) {
        const ssize_t written = ::write(m_terminal.master(), m_outbox.constData(), size_t(m_outbox.size()));
        if (written < 0) {
            // A host that does not read fills the terminal: wait for room.
            if (errno == EAGAIN || errno == EINTR)
                return true;
            complain(Tr::tr("端末に書き込めません: %1").arg(systemError()));
            return false;
        }
        m_outbox.remove(0, written);
    }
    if (m_inFlight.isEmpty())
        m_delay.handedOver(now);
    return true;
}

int PtyServer::waitForWork(double now)
{
    std::optional<double> wake;
    const auto wakeBy = [&](std::optional<double> time) {
        if (time)
            wake = std::min(wake.value_or(*time), *time);
    };
    if (const auto next = m_inFlight.nextArrival())
        wakeBy(*next - terminalDelay());
    wakeBy(m_writer.hangUpTime());
    if (saveDue())
        wakeBy(m_lastInput + kQuietBeforeSave);

    timespec timeout = toTimespec(0);
    const bool polling = now < m_pollUntil || (wake && *wake - now <= kPollBeforeDue);
    if (!polling && wake)
        timeout = toTimespec(*wake - now - kPollBeforeDue);
    pollfd watched[2] = {
        {m_terminal.master(), short(POLLIN | (m_outbox.isEmpty() ? 0 : POLLOUT)), 0},
        {m_control ? m_control->descriptor() : -1, POLLIN, 0},
    };
    const pollfd &terminal = watched[0];
    const int ready = ::ppoll(watched, m_control ? 2 : 1, polling || wake ? &timeout : nullptr, &m_waitMask);
    if (ready > 0 && (watched[1].revents & POLLIN))
        serveControl();
    if (ready > 0 && !(terminal.revents & POLLIN)) {
        if (terminal.revents & (POLLHUP | POLLERR))
            backOff();
        return 0;
    }
    return ready;
}

void PtyServer::readInput(double now)
{
    char buffer[4096];
    const ssize_t count = ::read(m_terminal.master(), buffer, sizeof buffer);
    if (count > 0) {
        m_delay.heardBack(now);
        // The bytes left the host a terminal's delay ago.
        m_inFlight.append(m_writer.receive(QByteArray(buffer, count), now - terminalDelay()));
        m_lastInput = now;
    } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
        // EIO while no one has the terminal open: wait for the host.
        backOff();
    }
}

void PtyServer::serveControl()
{
    for (const QString &line : m_control->takeLines()) {
        const QString error = SocketChange::apply(m_writer, line, m_usualPart);
        if (!error.isEmpty()) {
            complain(error);
            continue;
        }
        // A new chip starts its own count of changes: the file must follow it.
        m_savedRevision = m_attemptedRevision = kNotSaved;
    }
}

void PtyServer::backOff()
{
    const timespec pause = toTimespec(kErrorBackOff);
    ::ppoll(nullptr, 0, &pause, &m_waitMask);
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
        complain(Tr::tr("%1 を保存できません: %2").arg(m_statePath, error));
}

}
