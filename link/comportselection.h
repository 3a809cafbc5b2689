// SPDX-License-Identifier: MIT
#pragma once

#include "link/portchoice.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zentrik {

class ProgrammerLink;
class DeviceSelection;
class Reporter;
class SettingsStore;

// The COM port dialog's steps, without the dialog: the list, loading, OK and
// CANCEL. OK proves the chosen port by opening it, saves it under "ComNox"
// (the window's port, kept for its next start) and, once the dialog is out of
// the way, runs writer detection on it and checks the firmware version. The dialog only shows the list and the
// message box it is handed.
class ComPortSelection
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ComPortSelection)

public:
    static constexpr int kPortCount = 20;

    // The message box of a port that did not open (critical icon, OK button).
    struct OpenFailure
    {
        QString title;
        QString text;  // two sentences split by a lone carriage return
    };

    // `devices`: whose selected device detection names to the writer.
    ComPortSelection(ProgrammerLink &link, SettingsStore &settings, Reporter &reporter, const DeviceSelection &devices);

    // Runs its work on the thread that owns the port and waits for it.
    using PortThread = std::function<void(const std::function<void()> &work)>;
    // The port is opened and closed through `thread`; by default on the caller's.
    void setPortThread(PortThread thread) { m_portThread = std::move(thread); }

    // "????" (no port), then "COM1" … "COM20": the index is the port number.
    static QStringList entries();
    // The port the window saved last time; none when it saved none.
    static PortChoice savedPort(const SettingsStore &settings);

    // Loading the dialog: closes the port, configures the saved one and
    // returns the index to select.
    int load();

    // OK up to saving the port: nothing when the port at `index` opened and
    // was saved, otherwise the message box to show; the dialog then stays.
    std::optional<OpenFailure> openChosenPort(int index);
    // The port OK last opened and saved; none before that.
    const PortChoice &chosen() const { return m_chosen; }
    // The rest of OK, after the dialog was hidden: writer detection on the
    // chosen port and the firmware check. True when the writer was detected.
    bool detectWriterOnPort();

    void cancel();

private:
    ProgrammerLink &m_link;
    SettingsStore &m_settings;
    Reporter &m_reporter;
    const DeviceSelection &m_devices;
    PortChoice m_chosen;
    PortThread m_portThread = [](const std::function<void()> &work) { work(); };
};

}
