// SPDX-License-Identifier: MIT
#pragma once

#include "cli/chiprecord.h"
#include "cli/clioptions.h"
#include "cli/cliresult.h"
#include "cli/cliviews.h"
#include "cli/exitstatus.h"
#include "cli/imagefiles.h"
#include "cli/portoption.h"
#include "cli/sessioncontrol.h"
#include "cli/terminalreporter.h"
#include "core/clock.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "ops/commandoutcome.h"
#include "production/ledger.h"
#include "production/serialcounter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <optional>

class QIODevice;

namespace zentrik {

class DeviceCommands;
class EventReporter;
class EventStream;
class DeviceSelection;
class InterruptiblePort;
class ProgrammerLink;
class RoutedPort;

// One run of the command-line programmer: the same state, selection, link and
// device commands the desktop program builds, with a terminal for the status
// bar and the dialog. It keeps the desktop program's settings untouched: the
// device commands get a settings store of their own in a temporary directory
// (where the verify report goes too), and the user's store is only read, for
// the default port and device and the [Ports] bindings of COM numbers.
class CliSession
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::CliSession)

public:
    // `out` takes the HEX text of read - (standard output); the other commands write nothing there.
    // `events` (--events), when given, hears the session's steps, texts and chips.
    CliSession(const CliOptions &options, QIODevice &err, TerminalReporter::Style style, QIODevice *out = nullptr,
               EventStream *events = nullptr, SessionControl control = {});
    ~CliSession();

    // The command on the port of `options`, once or (with --repeat) chip
    // after chip; nothing is written on stdout, the result tells it all.
    ExitStatus run();
    const CliResult &result() const { return m_result; }
    // Everything the run does before it opens the port, and nothing after:
    // the device, the files and their checksum, the job's checksum, fuses,
    // serial rule and ledger. The port is the caller's to check.
    ExitStatus check();

private:
    ExitStatus prepare(bool choosingPort = true);
    ExitStatus choosePort();
    ExitStatus chooseDevice();
    ExitStatus prepareFiles();
    ExitStatus prepareFuses();
    ExitStatus prepareJob();
    void buildLink();
    ExitStatus runOnce();
    // One chip of a job: its serial number in, the command, the job's fuses after it.
    ExitStatus runChip();
    ExitStatus writeJobFuses();
    // The chip's line in the ledger and the events, before the next chip starts.
    ExitStatus recordChip(const ChipRecord &record);
    ExitStatus runChips();
    ExitStatus runCommand();
    ExitStatus readFuses();
    ExitStatus erase();
    ExitStatus stopAfterInterruption();
    ExitStatus fail(ExitStatus status, const QString &reason);
    // What the operations talk through: the terminal, and the events with --events.
    Reporter &reporter();
    // After each run of the command: the differences, and the failure a
    // silenced run ended with.
    void endRun(ExitStatus status);
    void collectDifferences();
    // Takes what the command told into the result; its exit status.
    ExitStatus ended(const CommandOutcome &outcome);
    // The dialog's last result, else status panel 1.
    QString lastWord() const;
    // What a failed command ended with, for the result's error.
    QString failureText() const;
    void finish();

    const CliOptions &m_options;
    QIODevice *m_out;
    SessionControl m_control;
    ProgramState m_state;
    // Raised once a stop has cut the command off: the terminal goes quiet.
    std::atomic<bool> m_stopTookEffect{false};
    TerminalReporter m_reporter;
    CliResult m_result;
    // The last result or failure the dialog showed for the chip in work.
    QString m_lastMessage;
    QTemporaryDir m_workDir;
    SettingsStore m_userSettings;
    std::unique_ptr<SettingsStore> m_settings;
    LockFuseChoices m_choices;
    CliViews m_views;
    std::unique_ptr<DeviceSelection> m_selection;
    PortChoice m_portChoice;
    std::optional<ImageFiles> m_files;
    bool m_imagesOpen = false;
    // --device auto: the signature chooses the device once the writer answers.
    bool m_autoDevice = false;
    // Erase asked whether to erase a chip it cannot place.
    bool m_eraseAsked = false;
    // --repeat --device auto: the device the first chip named, for the whole loop.
    std::optional<int> m_heldDevice;
    SteadyClock m_clock;
    std::unique_ptr<RoutedPort> m_serial;
    std::unique_ptr<InterruptiblePort> m_port;
    std::unique_ptr<ProgrammerLink> m_link;
    std::unique_ptr<DeviceCommands> m_commands;
    EventStream *m_events = nullptr;
    std::unique_ptr<EventReporter> m_eventReporter;
    // A production job's parts, as far as it has them.
    std::optional<SerialCounter> m_counter;
    std::optional<Ledger> m_ledger;
    QByteArray m_fileEeprom;                      // the EEPROM image as the files give it, without a serial number
    std::optional<std::uint64_t> m_serialNumber;  // the chip in work's
    QList<FuseRecord> m_fuseRecords;              // the chip in work's
};

}
