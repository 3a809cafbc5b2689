#pragma once

#include <QObject>

namespace zentrik {

class DeviceSelection;
class LockFuseChoices;
class ProgrammerLink;
class Reporter;
class SettingsStore;
class Views;
struct ProgramState;

// How a device command ended, for callers that act on it (the command-line
// programmer's exit status). The user has already been told through the
// Reporter in every case.
enum class CommandResult {
    Done,                 // the whole sequence succeeded (verify included)
    Refused,              // another device command is running; nothing was sent
    WriterNotFound,       // writer detection failed
    DeviceRejected,       // the device check failed: protected, no chip, wrong chip
    CommunicationFailed,  // a command of a phase failed
    VerifyMismatch,       // the chip differs from the images
};

// The toolbar's device commands and the settings window's lock/fuse buttons:
// the sequences that tie detection, the device check and the operations
// together. One device command at a time: a command started while another
// runs (from an event handled during a wait) is refused and sends nothing.
class DeviceCommands : public QObject
{
    Q_OBJECT

public:
    DeviceCommands(ProgramState &state, ProgrammerLink &link, SettingsStore &settings, Reporter &reporter,
                   Views &views, LockFuseChoices &choices, const DeviceSelection &selection,
                   QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }

    // Toolbar keys "Program", "Read", "Verify", "Erase", "Clear".
    CommandResult program();
    CommandResult read();
    CommandResult verify();
    CommandResult erase();
    CommandResult clear();
    // "Lock/Fuse READ" and "Lock/Fuse WRITE".
    CommandResult readLockFuse();
    CommandResult writeLockFuse();
    // The hidden LED menu items.
    CommandResult ledOn();
    CommandResult ledOff();

signals:
    // True while a device command runs; windows disable their device controls.
    void busyChanged(bool busy);

private:
    ProgramState &m_state;
    ProgrammerLink &m_link;
    SettingsStore &m_settings;
    Reporter &m_reporter;
    Views &m_views;
    LockFuseChoices &m_choices;
    const DeviceSelection &m_selection;
    bool m_busy = false;
};

}
