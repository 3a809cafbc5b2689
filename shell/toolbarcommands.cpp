#include "shell/toolbarcommands.h"

#include "core/reporter.h"
#include "ops/devicecommands.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCoreApplication>

namespace zentrik {

namespace {

const char *const kToolbarKeys[] = {"Open", "Save", "ReLoad", "Program", "Read", "Verify", "Erase", "Clear",
                                     "ComSelect"};

}

ToolbarCommands::ToolbarCommands(MainWindow &window, DeviceCommands &commands, Reporter &reporter, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_commands(commands)
    , m_reporter(reporter)
{
    for (const char *key : kToolbarKeys) {
        const QString name = QString::fromLatin1(key);
        connect(m_window.action(name), &QAction::triggered, this, [this, name] { click(name); });
    }
    connect(m_window.action(QStringLiteral("mmuLEDon")), &QAction::triggered, &m_commands, &DeviceCommands::ledOn);
    connect(m_window.action(QStringLiteral("mmuLEDoff")), &QAction::triggered, &m_commands, &DeviceCommands::ledOff);
    connect(&m_window, &MainWindow::readLockFuseRequested, &m_commands, &DeviceCommands::readLockFuse);
    connect(&m_window, &MainWindow::writeLockFuseRequested, &m_commands, &DeviceCommands::writeLockFuse);
    connect(&m_commands, &DeviceCommands::busyChanged, &m_window, &MainWindow::setCommandRunning);
}

void ToolbarCommands::click(const QString &key)
{
    // A click delivered while a command runs (events run during its waits)
    // does nothing.
    if (m_window.commandsBlocked())
        return;
    if (key == QLatin1String("Program"))
        m_commands.program();
    else if (key == QLatin1String("Read"))
        m_commands.read();
    else if (key == QLatin1String("Verify"))
        m_commands.verify();
    else if (key == QLatin1String("Erase"))
        m_commands.erase();
    else if (key == QLatin1String("Clear"))
        m_commands.clear();
    else if (key == QLatin1String("Open"))
        runMenuCommand("mnuFileOpen");
    else if (key == QLatin1String("Save"))
        // The save-as command, not the plain save.
        runMenuCommand("mnuFileSaveAs");
    else if (key == QLatin1String("ReLoad"))
        runMenuCommand("mnuReLoad");
    else if (key == QLatin1String("ComSelect"))
        runMenuCommand("mmuCominucation");
}

void ToolbarCommands::runMenuCommand(const char *itemName)
{
    // Events run first, as for every toolbar click; the window blocks the
    // commands meanwhile, so a click that arrives now is not run inside this one.
    m_window.setDispatching(true);
    QCoreApplication::processEvents();
    m_reporter.setStatusText(StatusPanel::Messages, QString());
    m_window.setDispatching(false);
    if (QAction *item = m_window.action(QString::fromLatin1(itemName)))
        item->trigger();
}

}
