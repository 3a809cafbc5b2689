// SPDX-License-Identifier: MIT
#include "tests/shell/shellrig.h"

#include "core/threadhandoff.h"
#include "ops/commandrunner.h"
#include "shell/mainwindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace zentrik::test {

ShellRig::ShellRig(SimOptions writerOptions)
    : writer(writerOptions)
    , settings(std::make_unique<SettingsStore>(settingsFile()))
{
}

ShellRig::~ShellRig()
{
    // A command left running by a failed test may wait in a hook for the
    // window's thread: it ends before the program is taken down.
    if (application && started)
        waitForCommand();
}

bool ShellRig::start()
{
    ApplicationOptions options;
    options.settings = settings.get();
    options.port = &port;
    options.clock = &clock;
    options.lockDirectory = dir.path();
    options.workDirectory = dir.path();
    options.hooks.showGuide = [this](QWidget *owner) {
        ++guideShown;
        guideOwnerless = owner == nullptr;
        if (duringGuide)
            duringGuide();
    };
    if (!realComDialog) {
        options.hooks.showComDialog = [this](QWidget *) {
            ++comDialogShown;
            if (duringComDialog)
                duringComDialog();
        };
    }
    options.filePrompts = &filePrompts;
    options.quit = [this] { ++quits; };
    options.files = files;
    options.jobPath = jobPath;
    application = std::make_unique<Application>(std::move(options));
    started = application->start();
    return started;
}

bool ShellRig::waitForCommand(int milliseconds)
{
    CommandRunner &runner = application->runner();
    if (!runner.isBusy())
        return true;
    // Woken by each event, not by polling: a command hook that waits for the
    // window's thread gets it at once.
    QEventLoop loop;
    QObject::connect(&runner, &CommandRunner::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return !runner.isBusy();
}

void ShellRig::onWindowThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == qApp->thread())
        work();
    else
        callAndWait(qApp, work);
}

void ShellRig::exit()
{
    application->mainWindow().close();
    application.reset();
    started = false;
    settings->sync();
}

QString ShellRig::stored(const QString &key) const
{
    settings->sync();
    QSettings file(settingsFile(), QSettings::IniFormat);
    return file.value(QStringLiteral("Settings/") + key).toString();
}

void ShellRig::store(const QString &key, const QString &value)
{
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Settings/") + key, value);
    }
    // The program's store reads the file again.
    settings->sync();
}

}
