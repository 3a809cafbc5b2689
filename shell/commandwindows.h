// SPDX-License-Identifier: MIT
#pragma once

#include "core/verifydifferences.h"
#include "image/buffereditor.h"
#include "link/comportselection.h"
#include "ops/filecommands.h"
#include "shell/windowhooks.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QMdiSubWindow;

namespace zentrik {

class CommandRunner;
class DeviceSelection;
class HelpViewer;
class MainWindow;
class ProgrammerLink;
class Reporter;
class SettingsStore;
class WindowViews;
struct ProgramState;

// What the main window gets from the other parts' windows: the File menu's
// commands and the dump windows' captions they set, Help, the About window,
// the board guide, the COM port dialog, the buffer editor and the verify
// window.
class CommandWindows : public QObject
{
    Q_OBJECT

public:
    // `prompts` answers the file commands' dialogs; null for Qt's own.
    CommandWindows(MainWindow &window, WindowViews &views, ProgramState &state, const DeviceSelection &selection,
                   SettingsStore &settings, Reporter &reporter, ProgrammerLink &link, CommandRunner &commands,
                   FileCommandPrompts *prompts = nullptr);
    ~CommandWindows() override;

    // `given` with each empty hook filled with this program's own window.
    WindowHooks completed(WindowHooks given);

    // Files named on the command line: each code file as Open opens it,
    // with its data file, then each data file as the data file. Nothing
    // while a device command runs, as for a dropped file.
    void openFiles(const QStringList &paths);

    void showGuide(QWidget *owner);
    void showComDialog(QWidget *owner);
    void showAbout();
    void showHelp();
    void showVerifyReport(const VerifyDifferences &differences);
    // An open verify window shows the report of the last verify (none: an
    // empty view); a closed one stays closed.
    void refreshVerifyReport(const std::optional<VerifyDifferences> &differences);

private:
    void connectMenu();

    MainWindow &m_window;
    ProgramState &m_state;
    SettingsStore &m_settings;
    CommandRunner &m_commands;
    std::unique_ptr<FileCommandPrompts> m_ownPrompts;
    FileCommands m_files;
    BufferEditor m_bufferEditor;
    ComPortSelection m_comPortSelection;
    QPointer<HelpViewer> m_help;
    QPointer<QMdiSubWindow> m_verify;
};

}
