// SPDX-License-Identifier: MIT
#pragma once

#include "link/portchoice.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace zentrik {

class ProgrammerLink;
class Reporter;
struct ProgramState;

// Reopens the chosen port and asks the writer who it is, before anything
// is done with a chip. On success the port stays open for what follows; on
// failure it is closed and the user is told which step failed.
class WriterDetection
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::WriterDetection)

public:
    // `port`: the line to open; a device path is named in the texts in place
    // of a COM number. None fails at once, as when no port was ever chosen.
    // `deviceCode`: the selected device's, sent with 'T'.
    WriterDetection(ProgrammerLink &link, Reporter &reporter, std::uint8_t deviceCode, const PortChoice &port);

    // True when the writer answered all four questions.
    bool run();
    // Whether the last run failed because the port could not be opened at
    // all, rather than because no writer answered on it.
    bool portUnavailable() const { return m_portUnavailable; }
    // The writer's firmware version as this run read it; empty when the
    // run did not get that far.
    const QString &softwareVersion() const { return m_softwareVersion; }
    // The writer's identity as the run showed it in status panel 2; empty
    // unless the writer answered all four questions.
    const QString &writerText() const { return m_writerText; }

private:
    bool fail(int step, const QString &reason = QString());

    ProgrammerLink &m_link;
    Reporter &m_reporter;
    std::uint8_t m_deviceCode;
    PortChoice m_port;
    QString m_softwareVersion;
    QString m_writerText;
    bool m_portUnavailable = false;
};

// The form the device commands and the COM port dialog call.
bool detectWriter(ProgrammerLink &link, Reporter &reporter, std::uint8_t deviceCode, const PortChoice &port);

}
