// SPDX-License-Identifier: MIT
#include "shell/commandwindows.h"

#include "core/programstate.h"
#include "core/settingsstore.h"
#include "image/gui/buffereditorframe.h"
#include "image/imagefilenames.h"
#include "link/gui/comportdialog.h"
#include "link/portresolver.h"
#include "ops/commandrunner.h"
#include "ops/devicecommands.h"
#include "ops/gui/dialogprompts.h"
#include "ops/gui/erasequestion.h"
#include "ops/gui/verifywindow.h"
#include "shell/aboutdialog.h"
#include "shell/guidedialog.h"
#include "shell/helpviewer.h"
#include "shell/mainwindow.h"
#include "shell/windowviews.h"
#include "windowbase/twips.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zentrik {

namespace {

// Where a new verify window opens inside the main window, in twips.
constexpr double kVerifyLeft = 300;
constexpr double kVerifyTop = 300;
// A twip is 1/1440 inch, so 8000 by 4000 is about 5.6 by 2.8 inches, or 533 by 267 pixels at 96
// dpi.
constexpr double kVerifyWidth = 8000;
constexpr double kVerifyHeight = 4000;

// Gives the caller's prompts if there are some, else makes Qt's dialogs and leaves them in `own`.
// The result is a bare reference, so `own` has to live as long as anyone uses it.
FileCommandPrompts &chosenPrompts(FileCommandPrompts *given, std::unique_ptr<FileCommandPrompts> &own, QWidget *mainWindow)
{
    if (!given)
        own = std::make_unique<DialogPrompts>(mainWindow);
    return given ? *given : *own;
}

}

// The order of the members matters: m_ownPrompts is declared before m_files, so it already exists
// when chosenPrompts fills it here, and it goes only after m_files, which was handed the prompts.
CommandWindows::CommandWindows(MainWindow &window, WindowViews &views, ProgramState &state,
                               const DeviceSelection &selection, SettingsStore &settings, Reporter &reporter,
                               ProgrammerLink &link, CommandRunner &commands, FileCommandPrompts *prompts)
    : m_window(window)
    , m_state(state)
    , m_settings(settings)
    , m_commands(commands)
    , m_files(state, selection, settings, reporter, views, chosenPrompts(prompts, m_ownPrompts, &window))
    , m_bufferEditor(state, selection, reporter, views)
    , m_comPortSelection(link, settings, reporter, selection)
{
    // Port work of the COM port selection goes through the runner's command thread, the one place
    // for it, instead of running where the selection happens to be called.
    m_comPortSelection.setPortThread(
        [&commands](const std::function<void()> &work) { commands.runOnCommandThread(work); });
    connectMenu();
    connect(&m_files, &FileCommands::flashCaptionChanged, this,
            [this](const QString &caption) { m_window.setChildTitle(Child::Program, caption); });
    connect(&m_files, &FileCommands::eepromCaptionChanged, this,
            [this](const QString &caption) { m_window.setChildTitle(Child::Eeprom, caption); });
    // The first handler opens the verify window if need be, the second touches only an open one.
    // Both capture this object, so the views may call them only while it lives.
    views.setVerifyReportHandlers([this](const VerifyDifferences &differences) { showVerifyReport(differences); },
                                  [this](const std::optional<VerifyDifferences> &differences) {
                                      refreshVerifyReport(differences);
                                  });
}

CommandWindows::~CommandWindows()
{
    // The help viewer is made without a parent, so no other widget deletes it. The verify window
    // needs nothing here, since the MDI area owns it.
    delete m_help;
}

void CommandWindows::connectMenu()
{
    // `this` is the context of each connection, so the slots are cut off when this object goes.
    // The window must have made its actions before this runs.
    const auto on = [this](Command command, auto slot) {
        connect(m_window.action(command), &QAction::triggered, this, slot);
    };
    on(Command::FileOpen, [this] { m_files.openCodeAndData(); });
    on(Command::FileOpenCode, [this] { m_files.openCode(); });
    on(Command::FileOpenData, [this] { m_files.openData(); });
    on(Command::FileSave, [this] { m_files.save(); });
    on(Command::FileSaveAs, [this] { m_files.saveCodeAndDataAs(); });
    on(Command::FileSaveAsCode, [this] { m_files.saveCodeAs(); });
    on(Command::FileSaveAsData, [this] { m_files.saveDataAs(); });
    on(Command::ReLoad, [this] { m_files.reload(); });
    on(Command::HelpTopics, [this] { showHelp(); });
    on(Command::HelpAbout, [this] { showAbout(); });
    // Dropped files go straight to the file commands and do not pass through openFiles() below.
    connect(&m_window, &MainWindow::filesDropped, &m_files, &FileCommands::openDroppedFiles);
}

void CommandWindows::openFiles(const QStringList &paths)
{
    if (m_window.commandsBlocked())
        return;
    // Two passes, code first: opening a code file also brings in its data file, which would
    // replace a data file named explicitly. Given data D and then code C, C is opened with its own
    // data and D is loaded last, so D stays.
    for (const QString &path : paths) {
        if (!isDataFileName(path))
            m_files.openCodeAndDataFile(path);
    }
    for (const QString &path : paths) {
        if (isDataFileName(path))
            m_files.openDataFile(path);
    }
}

// A hook already set by the caller is kept, so single windows can be replaced. The lambdas filled
// in capture this object and must not be called after it is gone.
WindowHooks CommandWindows::completed(WindowHooks given)
{
    if (!given.showGuide)
        given.showGuide = [this](QWidget *owner) { showGuide(owner); };
    if (!given.showComDialog)
        given.showComDialog = [this](QWidget *owner) { showComDialog(owner); };
    // Each frame made here works on the same m_bufferEditor; the parent passed in owns the frame,
    // not the editor.
    if (!given.createBufferEditor)
        given.createBufferEditor = [this](QWidget *parent) { return new BufferEditorFrame(m_bufferEditor, parent); };
    if (!given.confirmErase)
        given.confirmErase = askToErase;
    return given;
}

void CommandWindows::showGuide(QWidget *owner)
{
    GuideDialog guide(owner);
    guide.exec();
}

void CommandWindows::showComDialog(QWidget *owner)
{
    // The resolver is used by reference from devicePathOf, which is sound because exec() below
    // returns before either goes out of scope.
    const PortResolver resolver(m_settings);
    // The device behind a number, where it is not simply that COM port.
    const auto devicePathOf = [&resolver](int k) {
        const QString path = resolver.devicePath(k);
        // For k = 3 a path of "COM3" gives an empty string, and a different path is returned as it
        // is.
        return path == QStringLiteral("COM%1").arg(k) ? QString() : path;
    };
    ComPortDialog dialog(m_comPortSelection, devicePathOf, owner);
    // Detection works on the same port selection as the dialog. It is only started here, through
    // the runner that also runs the other device commands.
    dialog.setDetection([this] {
        m_commands.start([this](DeviceCommands &commands) { return commands.detectOnChosenPort(m_comPortSelection); });
    });
    dialog.move(m_window.messageDialogPosition());
    dialog.exec();
}

void CommandWindows::showAbout()
{
    AboutDialog about(AboutDialog::supportUrl(m_settings), &m_window);
    about.exec();
}

void CommandWindows::showHelp()
{
    // Made at the first call and reused afterwards, so a second Help command does not open a
    // second viewer.
    if (!m_help)
        m_help = new HelpViewer;
    // Loaded at each call, so a viewer left open on another page goes back to the contents.
    m_help->showContents(HelpViewer::helpFilePath(m_state.programDir));
    m_help->show();
    // show() alone does nothing for a viewer that is already visible behind the main window, hence
    // raise and activate.
    m_help->raise();
    m_help->activateWindow();
}

void CommandWindows::showVerifyReport(const VerifyDifferences &differences)
{
    // Null before the first report and again after the user closes the window: closing deletes it
    // through WA_DeleteOnClose, and the QPointer then clears itself. Size and place are set only
    // for a new window, so an open one stays where the user moved it.
    if (!m_verify) {
        m_verify = m_window.mdiArea()->addSubWindow(new VerifyWindow);
        m_verify->setObjectName(QStringLiteral("frmVerify"));
        m_verify->setAttribute(Qt::WA_DeleteOnClose);
        m_verify->setGeometry(Twips::of(&m_window).rectToPixels(kVerifyLeft, kVerifyTop, kVerifyWidth, kVerifyHeight));
    }
    // Filled before it is shown, so a new window does not appear empty first.
    refreshVerifyReport(differences);
    m_verify->show();
    m_window.mdiArea()->setActiveSubWindow(m_verify);
    m_verify->raise();
}

void CommandWindows::refreshVerifyReport(const std::optional<VerifyDifferences> &differences)
{
    // The cast holds because m_verify is set only in showVerifyReport(), which always puts a
    // VerifyWindow inside.
    if (m_verify)
        static_cast<VerifyWindow *>(m_verify->widget())->showReport(differences);
}

}
