// SPDX-License-Identifier: MIT
#include "tests/shell/shellrig.h"

#include "shell/mainwindow.h"

#include <QSettings>

namespace zentrik::test {

ShellRig::ShellRig(SimOptions writerOptions)
    : writer(writerOptions)
    , settings(std::make_unique<SettingsStore>(settingsFile()))
{
}

ShellRig::~ShellRig() = default;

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
    return application->start();
}

void ShellRig::exit()
{
    application->mainWindow().close();
    application.reset();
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
