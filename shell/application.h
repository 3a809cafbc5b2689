// SPDX-License-Identifier: MIT
#pragma once

#include "shell/singleinstance.h"
#include "shell/windowhooks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zentrik {

class Clock;
class CommandRunner;
class DeviceCommands;
class DeviceSelection;
class FileCommandPrompts;
class LockFuseChoices;
class MainWindow;
class MessageDialogHost;
class MessageDialogModel;
class Port;
class ProductionChild;
class SettingsStore;
class WindowViews;
struct ProgramState;

// What the program is put together with. Every part left empty is the
// normal one; tests put in their own store, port, clock and directories.
struct ApplicationOptions
{
    SettingsStore *settings = nullptr;  // the user's own store
    Port *port = nullptr;               // the serial port, COM numbers resolved through the settings
    Clock *clock = nullptr;             // the steady clock
    QString lockDirectory;              // the user's runtime directory
    QString workDirectory;              // the program's directory, or a per-user one when that is read-only
    WindowHooks hooks;
    FileCommandPrompts *filePrompts = nullptr;  // Qt's file dialogs and message boxes
    std::function<void()> quit;                 // QCoreApplication::quit
    QStringList files;                          // named on the command line, opened once started
    QString jobPath;                            // --job: the production window opens maximized with it
};

// The one place where Zentrik is put together: the program state, the
// settings, the lists, the link to the writer, the device commands and the
// windows that show them. It runs the start-up and the exit steps.
class Application
{
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();

    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The start-up: false, with no window and nothing stored, when another
    // copy of the program runs for this user (which is asked to open the
    // files instead); false too when the program was ended from outside while
    // a start-up dialog was open.
    bool start();
    // After a start that found another copy running and handed it a job:
    // why that copy did not take it, or nothing when it did.
    QString jobRefusal() const { return m_jobRefusal; }

    // The parts, after a successful start.
    MainWindow &mainWindow();
    ProgramState &state();
    SettingsStore &settings();
    DeviceSelection &selection();
    LockFuseChoices &choices();
    DeviceCommands &commands();
    // The window's way to the device commands, on their own thread.
    CommandRunner &runner();
    MessageDialogModel &messageDialog();
    MessageDialogHost &messageDialogHost();
    WindowViews &views();
    Port &port();
    ProductionChild &production();

private:
    struct Parts;

    static QString refusalOf(const SingleInstance::JobAnswer &answer);
    void selectStoredDevice();
    void exit();
    void removeWorkFiles();

    ApplicationOptions m_options;
    SingleInstance m_instance;
    std::unique_ptr<Parts> m_parts;
    bool m_exited = false;  // the exit steps have run
    QString m_jobRefusal;
};

}
