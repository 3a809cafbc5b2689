#include "sim/pseudoterminal.h"

#include "core/clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PseudoTerminal)
};

constexpr int kLatencyTrials = 15;
// Apart, so each trial starts from an idle line as the host's bytes do.
constexpr double kLatencyTrialGap = 0.002;
constexpr int kLatencyTrialTimeoutMs = 100;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(QString *error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128] = {};
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0
        || ::ptsname_r(m_master, name, sizeof name) != 0) {
        *error = Tr::tr("Cannot make a pseudo-terminal: %1").arg(systemError());
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    // Without this descriptor the terminal hangs up each time the host
    // closes it, and reads on the master fail until the host reopens it.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings;
    if (m_slave < 0 || ::tcgetattr(m_slave, &settings) != 0) {
        *error = Tr::tr("Cannot open %1: %2").arg(m_path, systemError());
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B19200);
    settings.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(m_slave, TCSANOW, &settings) != 0) {
        *error = Tr::tr("Cannot set %1 to raw mode: %2").arg(m_path, systemError());
        return false;
    }
    return true;
}

void PseudoTerminal::close()
{
    for (int *fd : {&m_slave, &m_master}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void PseudoTerminal::waitUntilRead(double seconds)
{
    // The terminal passes bytes on in the background; give it a moment to
    // queue them for the host before counting what is left.
    constexpr double kHandOver = 0.01;
    constexpr double kStep = 0.001;
    SteadyClock clock;
    const double deadline = clock.now() + seconds;
    clock.sleep(kHandOver);
    int waiting = 0;
    while (::ioctl(m_slave, TIOCINQ, &waiting) == 0 && waiting > 0 && clock.now() < deadline)
        clock.sleep(kStep);
}

double PseudoTerminal::measureLatency()
{
    SteadyClock clock;
    std::vector<double> trials;
    for (int i = 0; i < kLatencyTrials; ++i) {
        clock.sleep(kLatencyTrialGap);
        const double start = clock.now();
        char byte = 0;
        if (::write(m_master, &byte, 1) != 1)
            break;
        pollfd slave = {m_slave, POLLIN, 0};
        if (::poll(&slave, 1, kLatencyTrialTimeoutMs) != 1 || ::read(m_slave, &byte, 1) != 1)
            break;
        trials.push_back(clock.now() - start);
    }
    ::tcflush(m_slave, TCIOFLUSH);
    // The quickest trial: a busy machine makes some trials slow, and making
    // up for more than the terminal really takes would beat the real wire.
    return trials.empty() ? 0.0 : *std::min_element(trials.begin(), trials.end());
}

}
