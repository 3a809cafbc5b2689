// SPDX-License-Identifier: MIT
#include "sim/pseudoterminal.h"

#include "core/clock.h"
#include "sim/diagnostic.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PseudoTerminal)
};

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
        *error = Tr::tr("擬似端末を作れません: %1").arg(systemError());
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    // Without this descriptor the terminal hangs up each time the host
    // closes it, and reads on the master fail until the host reopens it.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings;
    if (m_slave < 0 || ::tcgetattr(m_slave, &settings) != 0) {
        *error = Tr::tr("%1 を開けません: %2").arg(m_path, systemError());
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B19200);
    settings.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(m_slave, TCSANOW, &settings) != 0) {
        *error = Tr::tr("%1 を raw モードにできません: %2").arg(m_path, systemError());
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

}
