// SPDX-License-Identifier: MIT
#include "bench/host/desktoprun.h"

#include "bench/host/menuprobe.h"
#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "link/serialport.h"
#include "ops/commandrunner.h"
#include "ops/devicecommands.h"
#include "ops/messagedialogmodel.h"
#include "shell/application.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "tests/support/scriptedprompts.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <optional>

namespace zentrik::bench {

namespace {

// User plus system time used so far by the whole process, all its threads included, so the menu
// probe's own thread counts too. Only the difference between two calls means anything here.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}

DesktopRun programInDesktop(const QString &code, const QString &terminal)
{
    DesktopRun run;
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    // A returning user whose writer is on COM1, which this port always opens.
    settings.saveInt(SettingsKeys::kIndexFirstFlag, 1);
    settings.saveInt(SettingsKeys::kIndexComFlag, 1);
    settings.saveInt(SettingsKeys::kComNox, 1);
    SerialPort port(terminal);
    test::ScriptedPrompts prompts;
    prompts.answers << code;

    ApplicationOptions options;
    // The options keep pointers to settings, port and prompts. All three are declared before the
    // application, so they are destroyed after it.
    options.settings = &settings;
    options.port = &port;
    options.lockDirectory = dir.path();
    options.workDirectory = dir.path();
    options.hooks.showGuide = [](QWidget *) {};
    options.hooks.showComDialog = [](QWidget *) {};
    options.filePrompts = &prompts;
    options.quit = [] {};
    Application application(std::move(options));
    if (!application.start()) {
        run.failure = QStringLiteral("the program did not start");
        return run;
    }
    DeviceSelection &selection = application.selection();
    selection.select(selection.names().indexOf(QStringLiteral("AT90S8515")));
    MainWindow &window = application.mainWindow();
    window.action(Command::OpenButton)->trigger();
    // The image is looked at straight after trigger(), with no event loop in between, so Open has
    // to finish loading before it returns.
    if (application.state().flashImage.isEmpty()) {
        run.failure = QStringLiteral("the toolbar's Open loaded nothing");
        return run;
    }

    // The File menu is found by its place, first in the menu bar, not by its title.
    QMenu *fileMenu = window.menuBar()->actions().constFirst()->menu();
    MenuProbe probe(*fileMenu);
    // The command's own result: a verdict that reads well proves nothing
    // once a phase command failed. None until the command has ended.
    std::optional<CommandResult> result;
    QEventLoop untilEnded;
    // Connected before Program is triggered, so that its end is not missed. The loop is also the
    // connection's context: once it is destroyed, the lambda can no longer touch these locals.
    QObject::connect(&application.runner(), &CommandRunner::finished, &untilEnded, [&](const CommandOutcome &outcome) {
        result = outcome.result;
        untilEnded.quit();
    });
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    probe.start();
    window.action(Command::ProgramButton)->trigger();
    untilEnded.exec();
    // Both times are taken before finish(), which may wait out the probe's sleep and its last
    // request; that wait is not part of Program.
    run.seconds = wall.nsecsElapsed() / 1e9;
    run.cpuSeconds = processCpuSeconds() - cpuBefore;
    probe.finish();
    // Read only after finish(): the probe's thread appends to this list without a lock.
    const QList<double> latencies = probe.latencies();
    run.menuOpenings = int(latencies.size());
    run.menuMedianMs = medianOf(latencies);
    run.menuLargestMs = largestOf(latencies);
    // An empty result compares unequal to Done, so it counts as a failure.
    run.ok = result == CommandResult::Done;
    if (!run.ok)
        run.failure = application.messageDialog().text();
    window.close();
    return run;
}

}
