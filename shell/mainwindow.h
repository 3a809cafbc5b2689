// SPDX-License-Identifier: MIT
#pragma once

#include "shell/childwindows.h"
#include "shell/commands.h"
#include "shell/windowhooks.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QMdiArea;
class QMdiSubWindow;

namespace zentrik {

class DeviceSelection;
class DumpView;
class LockFuseChoices;
class SettingsWindow;
class StatusBar;
class WindowMenu;

// frmMain: the multiple-document frame with the menu bar, the toolbar, the
// five status panels and the child windows. It shows and places windows and
// decides, in updateActions(), which commands can be given; the commands
// themselves are connected to its actions by command.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(DeviceSelection &selection, LockFuseChoices &choices, QWidget *parent = nullptr);

    void setHooks(WindowHooks hooks);
    // The dump files a newly made dump window loads.
    void setDumpFiles(const QString &flashDump, const QString &eepromDump);

    StatusBar *panels() const { return m_statusBar; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QToolBar *toolBar() const { return m_toolBar; }
    // The command's menu item or toolbar button; never null.
    QAction *action(Command command) const { return m_actions[command]; }

    // Null while the child is closed.
    QMdiSubWindow *child(Child child) const;
    // Shows the child, making it first when it is closed.
    QMdiSubWindow *openChild(Child child);
    // ShowProgramWindow, ShowEEpromWindow, ShowSettingWindow: out of its icon,
    // shown (a remade dump window loads its dump) and put at its default place.
    void showChildAtDefaultPlace(Child child);
    // "ウインドウの再整列": the settings window, then the flash and the EEPROM dump.
    void rearrange();
    // Puts a child at a place inside the client area. The settings window
    // takes at least the size its frames and caption need in the fonts in
    // use; a maximized child stays maximized.
    void placeChild(QMdiSubWindow *window, const TwipsPlace &place);
    // The size that holds the menus, the bars and every child at its
    // default place, in pixels.
    QSize roomForChildren() const;
    // Where the children may be: the MDI area at the window's present size,
    // and at least what their default places take.
    QSize childArea();
    static int titleBarHeight(const QMdiSubWindow *window);

    DumpView *dumpView(Child child) const;
    SettingsWindow *settingsWindow() const;
    // Loads the dump file into its window, opening the window when closed.
    void reloadDump(Child child, const QString &path);
    // The caption of a child (the file commands name the loaded file in it);
    // a child made again later shows it too.
    void setChildTitle(Child child, const QString &title);
    // The tool tip of a dump window's view (how much of the device its image
    // uses); a dump window made again later shows it too.
    void setDumpToolTip(Child child, const QString &toolTip);

    // A device command runs (from the device commands' busy signal).
    void setCommandRunning(bool running);
    bool commandsBlocked() const { return m_commandRunning; }
    // The production window holds the writers (a locked job, or a run in
    // work): the device and file commands are off until it lets go.
    void setProductionHold(bool holds);
    bool productionHolds() const { return m_productionHold; }
    // Enables or disables every command from one decision.
    void updateActions();

    // Where a new message window goes, in screen pixels.
    QPoint messageDialogPosition() const;

signals:
    // A device command of this window began or ended (the production window waits for it).
    void commandRunningChanged(bool running);
    // The close box or "終了(&X)": the exit steps run now, the program ends after.
    void closing();
    // The same while a command runs: the window closes as soon as it has ended.
    void closeDeferred();
    void readLockFuseRequested();
    void writeLockFuseRequested();
    // Files dropped on the window, each a local path (empty for anything else).
    void filesDropped(const QStringList &paths);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QMdiSubWindow *makeChild(Child child);
    QSize fittedSize(const QMdiSubWindow *window, QSize size) const;
    // The client size that holds every child at its default place.
    QSize childrenExtent() const;
    void connectMenuCommands();
    void showOptions();

    DeviceSelection &m_selection;
    LockFuseChoices &m_choices;
    WindowHooks m_hooks;
    QString m_flashDump;
    QString m_eepromDump;
    QMdiArea *m_mdiArea;
    QToolBar *m_toolBar;
    StatusBar *m_statusBar;
    WindowMenu *m_windowMenu = nullptr;
    CommandActions m_actions;
    std::array<QPointer<QMdiSubWindow>, 3> m_children;
    std::array<QString, 3> m_titles;  // set by setChildTitle; empty: the window's own
    std::array<QString, 3> m_dumpToolTips;
    bool m_commandRunning = false;
    bool m_closePending = false;
    bool m_productionHold = false;
};

}
