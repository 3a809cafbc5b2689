// SPDX-License-Identifier: MIT
#include "shell/application.h"

#include "core/appinfo.h"
#include "core/clock.h"
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programdir.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "image/memoryimage.h"
#include "link/comportselection.h"
#include "link/interruptibleport.h"
#include "link/portresolver.h"
#include "link/programmerlink.h"
#include "link/routedport.h"
#include "ops/commandrunner.h"
#include "ops/commandthread.h"
#include "ops/devicecommands.h"
#include "ops/messagedialogmodel.h"
#include "ops/queuedreporter.h"
#include "ops/queuedviews.h"
#include "shell/commandwindows.h"
#include "shell/endsignals.h"
#include "shell/fastprogramchoice.h"
#include "shell/languagechoice.h"
#include "shell/mainwindow.h"
#include "shell/messagedialoghost.h"
#include "shell/productionchild.h"
#include "shell/toolbarcommands.h"
#include "shell/windowlayout.h"
#include "shell/windowreporter.h"
#include "shell/windowviews.h"
#include "windowbase/icons.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace zentrik {

namespace {

template<typename T>
T &chosen(T *given, std::unique_ptr<T> &own, auto make)
{
    if (given)
        return *given;
    own = make();
    return *own;
}

}

struct Application::Parts
{
    explicit Parts(const ApplicationOptions &options)
        : settings(chosen(options.settings, ownSettings, [] { return std::make_unique<SettingsStore>(); }))
        , clock(chosen(options.clock, ownClock, [] { return std::make_unique<SteadyClock>(); }))
        , port(chosen(options.port, ownPort, [this] { return std::make_unique<RoutedPort>(PortResolver(settings)); }))
        , windows(window, views, state, selection, settings, commandReporter, link, runner, options.filePrompts)
    {
    }

    // The command thread ends before anything its work uses is taken down;
    // a command still running is stopped first.
    ~Parts()
    {
        stopRequested = true;
        commandThread.finish();
    }

    std::unique_ptr<SettingsStore> ownSettings;
    std::unique_ptr<Clock> ownClock;
    std::unique_ptr<Port> ownPort;
    SettingsStore &settings;
    Clock &clock;
    Port &port;

    // "中止" in the working dialog raises the flag; the link's port watches it.
    std::atomic<bool> stopRequested{false};
    InterruptiblePort stoppablePort{port, stopRequested};
    ProgramState state;
    LockFuseChoices choices;
    // The views show the images at the selected device's sizes, and the
    // selection refreshes them: each holds the other, neither uses it while made.
    WindowViews views{state, selection};
    DeviceSelection selection{choices, settings, views};
    MessageDialogModel dialog;
    MainWindow window{selection, choices};
    WindowReporter reporter{*window.panels(), dialog};
    // The device commands run on a thread of their own, with the link and
    // its port; what they tell the window and the views they refresh go
    // through the window's thread.
    CommandThread commandThread;
    QueuedReporter commandReporter{reporter, commandThread};
    QueuedViews commandViews{views, commandThread};
    ProgrammerLink link{stoppablePort, clock, commandReporter};
    DeviceCommands commands{state, link, commandReporter, commandViews, choices, selection};
    CommandRunner runner{commandThread, commands, choices};
    MessageDialogHost dialogHost{dialog, [this] { return window.messageDialogPosition(); }};
    ToolbarCommands toolbar{window, runner, reporter};
    LanguageChoice language{window.action(Command::HelpEnglish), settings, &window};
    FastProgramChoice fastProgram{window.action(Command::FastProgram), settings, commands};
    WindowLayout layout{settings, window};
    CommandWindows windows;
    ProductionChild production{window};
    EndSignals endSignals;
};

Application::Application(ApplicationOptions options)
    : m_options(std::move(options))
    , m_instance(m_options.lockDirectory)
{
}

Application::~Application()
{
    // A command that was waiting in a dialog when the exit steps ran went on
    // once its dialog was closed, and may have written the dumps again.
    if (m_exited)
        removeWorkFiles();
}

bool Application::start()
{
    // The second copy opens nothing and stores nothing; the user sees the
    // running copy's window come to the front instead.
    // Start-up makes the program's directory current: names given relative to
    // where the program was started are made whole first.
    QStringList files;
    for (const QString &file : std::as_const(m_options.files))
        files << QFileInfo(file).absoluteFilePath();
    const QString jobPath = m_options.jobPath.isEmpty() ? QString() : QFileInfo(m_options.jobPath).absoluteFilePath();
    if (!m_instance.tryLock()) {
        if (jobPath.isEmpty())
            m_instance.askRunningCopyToShow(files);
        else
            m_jobRefusal = refusalOf(m_instance.handJobToRunningCopy(jobPath, files));
        return false;
    }

    const QString programDir = enterProgramDir();
    m_parts = std::make_unique<Parts>(m_options);
    Parts &p = *m_parts;
    p.state.programDir = programDir;
    p.state.workDir =
        m_options.workDirectory.isEmpty() ? chooseWorkDir(programDir) : withTrailingSeparator(m_options.workDirectory);
    p.views.attach(&p.window, &p.reporter);
    m_options.hooks = p.windows.completed(m_options.hooks);
    p.window.setHooks(m_options.hooks);
    p.window.setDumpFiles(p.state.flashDumpPath(), p.state.eepromDumpPath());
    QObject::connect(&p.window, &MainWindow::closing, &p.window, [this] { exit(); });
    QObject::connect(&m_instance, &SingleInstance::showRequested, &p.window, [&p] {
        p.window.setWindowState((p.window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        p.window.raise();
        p.window.activateWindow();
    });
    QObject::connect(&m_instance, &SingleInstance::openRequested, &p.window,
                     [&p](const QStringList &paths) { p.windows.openFiles(paths); });
    m_instance.setJobTaker([&p](const QString &path) { return p.production.takeJob(path); });
    // Ended from outside: the same close as "終了(&X)", which stops a running device command first.
    QObject::connect(&p.endSignals, &EndSignals::endRequested, &p.window, &QWidget::close);
    p.commands.setStoppable(p.stoppablePort, p.stopRequested);
    p.commands.setPort(ComPortSelection::savedPort(p.settings));
    if (const auto confirm = m_options.hooks.confirmErase) {
        // Asked on the window's thread while the command waits for the answer.
        p.commands.setEraseConfirmation([confirm, &p](const QString &question) {
            bool yes = false;
            p.commandThread.callOnWindowThread([&] { yes = confirm(&p.window, question); });
            return yes;
        });
    }
    QObject::connect(&p.runner, &CommandRunner::busyChanged, &p.dialog, &MessageDialogModel::setStopOffered);
    QObject::connect(&p.dialog, &MessageDialogModel::stopRequested, &p.window, [&p] { p.stopRequested = true; });
    // Exit during a command stops it as "中止" does, and the dialog says the program ends.
    QObject::connect(&p.window, &MainWindow::closeDeferred, &p.dialog, &MessageDialogModel::stopForExit);
    // A question the command asks (whether to erase) is answered No: the
    // program is to end, and the command waits for that answer.
    QObject::connect(&p.window, &MainWindow::closeDeferred, &p.window, [] {
        if (QWidget *question = QApplication::activeModalWidget())
            question->close();
    });

    // Every window without an icon of its own shows the application's.
    QApplication::setWindowIcon(programIcon());
    p.window.setWindowTitle(QString::fromLatin1(kProgramTitle) + QLatin1Char(' ') + versionText());
    p.layout.restore();
    if (p.settings.readInt(SettingsKeys::kIndexFirstFlag, 0) == 0) {
        if (m_options.hooks.showGuide)
            m_options.hooks.showGuide(nullptr);
        // Ended from outside while the guide was open: the exit steps ran,
        // and with no event loop yet nothing else would end the program.
        if (m_exited)
            return false;
        p.settings.save(SettingsKeys::kIndexFirstFlag, QStringLiteral("1"));
    }
    p.window.show();

    clearFlashImage(p.state);
    clearEepromImage(p.state);
    p.choices.fill();
    p.selection.fillList();
    selectStoredDevice();

    if (p.settings.readInt(SettingsKeys::kIndexComFlag, 0) == 0) {
        if (m_options.hooks.showComDialog)
            m_options.hooks.showComDialog(&p.window);
        if (m_exited)
            return false;
        p.settings.save(SettingsKeys::kIndexComFlag, QStringLiteral("1"));
    }
    // The COM port dialog's detection may still be running.
    p.runner.whenIdle([&p, files, jobPath] {
        p.windows.openFiles(files);
        if (!jobPath.isEmpty())
            p.production.openJob(jobPath);
    });
    return true;
}

QString Application::refusalOf(const SingleInstance::JobAnswer &answer)
{
    switch (answer.outcome) {
    case SingleInstance::JobAnswer::Outcome::Taken:
        return {};
    case SingleInstance::JobAnswer::Outcome::Refused:
        return QCoreApplication::translate("zentrik::Application", "起動中の Zentrik はジョブを受け取りませんでした。%1")
            .arg(answer.refusal);
    case SingleInstance::JobAnswer::Outcome::NoAnswer:
        break;
    }
    return QCoreApplication::translate("zentrik::Application",
                                       "起動中の Zentrik にジョブを渡せませんでした（応答がないか、ジョブを受け取れない版です）。"
                                       "その Zentrik を終了してから、もう一度起動してください。");
}

void Application::selectStoredDevice()
{
    // Only valid indexes are ever stored; anything else counts as the first device.
    int device = m_parts->settings.readInt(SettingsKeys::kDevice, 0);
    if (device < 0 || device >= m_parts->selection.names().size())
        device = 0;
    m_parts->selection.select(device);
}

void Application::exit()
{
    // Nothing here may stop the exit: every step ignores its failure.
    Parts &p = *m_parts;
    m_exited = true;
    p.layout.storeChildren();
    removeWorkFiles();
    p.layout.storeMainWindow();
    // The port is the command thread's, and no command runs now.
    p.runner.runOnCommandThread([&p] {
        if (p.port.isOpen())
            p.port.close();
    });
    p.settings.sync();
    // A working notice refuses to close, and a window that refuses its close
    // would veto the quit: the program would live on, holding its lock.
    p.dialog.closeMessage();
    // Before the event loop runs (ended during a start-up dialog) quitting
    // reaches no loop: the open dialog is closed so that the start-up ends.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isModal())
            widget->close();
    }
    if (m_options.quit)
        m_options.quit();
    else
        QCoreApplication::quit();
}

void Application::removeWorkFiles()
{
    const ProgramState &state = m_parts->state;
    QFile::remove(state.flashDumpPath());
    QFile::remove(state.eepromDumpPath());
    QFile::remove(state.verifyReportPath());
}

MainWindow &Application::mainWindow()
{
    return m_parts->window;
}

ProgramState &Application::state()
{
    return m_parts->state;
}

SettingsStore &Application::settings()
{
    return m_parts->settings;
}

DeviceSelection &Application::selection()
{
    return m_parts->selection;
}

LockFuseChoices &Application::choices()
{
    return m_parts->choices;
}

DeviceCommands &Application::commands()
{
    return m_parts->commands;
}

CommandRunner &Application::runner()
{
    return m_parts->runner;
}

MessageDialogModel &Application::messageDialog()
{
    return m_parts->dialog;
}

MessageDialogHost &Application::messageDialogHost()
{
    return m_parts->dialogHost;
}

WindowViews &Application::views()
{
    return m_parts->views;
}

Port &Application::port()
{
    return m_parts->port;
}

ProductionChild &Application::production()
{
    return m_parts->production;
}

}
