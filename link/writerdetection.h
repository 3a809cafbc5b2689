// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

namespace zentrik {

class ProgrammerLink;
class Reporter;
class SettingsStore;
struct ProgramState;

// Reopens the saved COM port and asks the writer who it is, before anything
// is done with a chip. On success the port stays open for what follows; on
// failure it is closed and the user is told which step failed.
class WriterDetection
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::WriterDetection)

public:
    // `portPath`: the device the port was given as, named in the texts in
    // place of the COM number; empty for a COM number.
    WriterDetection(ProgrammerLink &link, SettingsStore &settings, Reporter &reporter, ProgramState &state,
                    const QString &portPath = QString());

    // True when the writer answered all four questions.
    bool run();
    // Whether the last run failed because the port could not be opened at
    // all, rather than because no writer answered on it.
    bool portUnavailable() const { return m_portUnavailable; }
    // The writer's firmware version as this run read it; empty when the
    // run did not get that far.
    const QString &softwareVersion() const { return m_softwareVersion; }

private:
    bool fail(int step, const QString &reason = QString());

    ProgrammerLink &m_link;
    SettingsStore &m_settings;
    Reporter &m_reporter;
    ProgramState &m_state;
    QString m_portPath;
    QString m_softwareVersion;
    bool m_portUnavailable = false;
};

// The form the device commands and the COM port dialog call.
bool detectWriter(ProgrammerLink &link, SettingsStore &settings, Reporter &reporter, ProgramState &state,
                  const QString &portPath = QString());

}
