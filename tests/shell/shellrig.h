// SPDX-License-Identifier: MIT
#pragma once

#include "core/clock.h"
#include "core/settingsstore.h"
#include "shell/application.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"
#include "tests/support/scriptedprompts.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zentrik::test {

// The whole program, windows included, against an in-process virtual writer
// on a manual clock (every wait passes at once), with its settings in an INI
// file, its work files and lock in a temporary directory, and recorders in
// place of the guide and the COM port dialog. A run can be ended and the
// program started again on the same settings.
struct ShellRig
{
    explicit ShellRig(SimOptions writerOptions = {});
    ~ShellRig();

    // Starts the program; false when another copy holds the lock.
    bool start();
    // Closes the main window as the close box does, then forgets the run.
    void exit();
    Application &app() { return *application; }
    // Lets the window's events run until no device command runs; false when
    // one still ran after `milliseconds`.
    bool waitForCommand(int milliseconds = 10000);
    // Runs `work` on the window's thread while the caller waits: for the
    // writer's command hooks, which run on the command thread, to act at that
    // very point of the command.
    static void onWindowThread(const std::function<void()> &work);

    QString settingsFile() const { return dir.filePath(QStringLiteral("settings.ini")); }
    QString workDir() const { return dir.path() + QLatin1Char('/'); }
    // The settings as another process would read them now.
    QString stored(const QString &key) const;
    // Writes a value under its stored name, as a hand edit would.
    void store(const QString &key, const QString &value);

    QTemporaryDir dir;
    ManualClock clock;
    VirtualWriter writer;
    SimPort port{writer, clock};
    std::unique_ptr<SettingsStore> settings;
    // Cancels every file dialog unless a test scripts the answers.
    ScriptedPrompts filePrompts;
    std::unique_ptr<Application> application;
    bool started = false;  // the last start() succeeded
    int guideShown = 0;
    int comDialogShown = 0;
    bool guideOwnerless = false;
    // The program's own COM port dialog in place of the recorder.
    bool realComDialog = false;
    int quits = 0;
    // Named on the command line.
    QStringList files;
    QString jobPath;
    // Run inside the guide and the COM port dialog, while they would be open.
    std::function<void()> duringGuide;
    std::function<void()> duringComDialog;
};

}
