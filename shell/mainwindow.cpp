// SPDX-License-Identifier: MIT
#include "shell/mainwindow.h"

#include "core/appinfo.h"
#include "image/droppedfiles.h"
#include "image/gui/dumpview.h"
#include "ops/messagedialogmodel.h"
#include "shell/mdiarrange.h"
#include "shell/menus.h"
#include "shell/settingswindow.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"
#include "shell/windowmenu.h"
#include "windowbase/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

namespace zentrik {

namespace {

// Styles elide a caption a little short of the label's width (Fusion by 14
// pixels and a one-pixel shadow).
constexpr int kCaptionSlack = 16;

int index(Child child)
{
    return int(child);
}

// The dropped items as local paths; an empty text for one that is not a local file.
QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    for (const QUrl &url : data->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : QString());
    return paths;
}

}

MainWindow::MainWindow(DeviceSelection &selection, LockFuseChoices &choices, QWidget *parent)
    : QMainWindow(parent)
    , m_selection(selection)
    , m_choices(choices)
    , m_mdiArea(new QMdiArea(this))
    , m_toolBar(new QToolBar(this))
    , m_statusBar(new StatusBar(this))
{
    setObjectName(QStringLiteral("frmMain"));
    // No pop-up for hiding the toolbar: its tick in the View menu must always
    // tell whether it is shown.
    setContextMenuPolicy(Qt::NoContextMenu);

    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // Where the children do not fit (a small screen, a high scale) none of
    // them becomes unreachable.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);

    m_windowMenu = new WindowMenu(buildMenus(menuBar(), m_actions), m_mdiArea);

    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    buildToolbar(m_toolBar, m_actions);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    setStatusBar(m_statusBar);
    // Like the COM port item, the panel does not open the dialog while a command runs.
    connect(m_statusBar, &StatusBar::panelClicked, this, [this](int panel) {
        if (m_statusBar->panelText(panel).left(3) == QLatin1String("COM") && m_hooks.showComDialog && !commandsBlocked()
            && !m_productionHold)
            m_hooks.showComDialog(this);
    });

    connectMenuCommands();
    updateActions();
    setAcceptDrops(true);
}

void MainWindow::setHooks(WindowHooks hooks)
{
    m_hooks = std::move(hooks);
}

void MainWindow::setDumpFiles(const QString &flashDump, const QString &eepromDump)
{
    m_flashDump = flashDump;
    m_eepromDump = eepromDump;
}

void MainWindow::connectMenuCommands()
{
    const auto on = [this](Command command, auto slot) { connect(action(command), &QAction::triggered, this, slot); };
    on(Command::FileExit, [this] { close(); });
    on(Command::ComPortSelect, [this] {
        m_statusBar->setPanelText(1, QString());
        if (m_hooks.showComDialog)
            m_hooks.showComDialog(this);
    });
    on(Command::BoardGuide, [this] {
        if (m_hooks.showGuide)
            m_hooks.showGuide(this);
    });
    connect(action(Command::ViewToolbar), &QAction::toggled, m_toolBar, &QWidget::setVisible);
    connect(action(Command::ViewStatusBar), &QAction::toggled, m_statusBar, &QWidget::setVisible);
    on(Command::ViewOptions, [this] { showOptions(); });
    on(Command::WindowRearrange, [this] { rearrange(); });
    on(Command::OpenSettingWindow, [this] { showChildAtDefaultPlace(Child::Setting); });
    on(Command::OpenProgramWindow, [this] { showChildAtDefaultPlace(Child::Program); });
    on(Command::OpenEepromWindow, [this] { showChildAtDefaultPlace(Child::Eeprom); });
    on(Command::WindowCascade, [this] { m_mdiArea->cascadeSubWindows(); });
    on(Command::WindowTileHorizontal, [this] { tileChildren(m_mdiArea, Qt::Vertical); });
    on(Command::WindowTileVertical, [this] { tileChildren(m_mdiArea, Qt::Horizontal); });
    on(Command::WindowArrangeIcons, [this] { arrangeIcons(m_mdiArea); });
}

void MainWindow::showOptions()
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle),
                    tr("ｵﾌﾟｼｮﾝ ﾀﾞｲｱﾛｸﾞのｺｰﾄﾞをここに記述します !"), QMessageBox::Ok, this);
    box.exec();
}

QMdiSubWindow *MainWindow::child(Child child) const
{
    return m_children[index(child)];
}

QMdiSubWindow *MainWindow::makeChild(Child child)
{
    QWidget *content = nullptr;
    QString title;
    switch (child) {
    case Child::Program:
        content = new DumpView(QStringLiteral("txtPrg"), tr("Program Memoey"));
        title = tr("プログラムメモリ");
        break;
    case Child::Eeprom:
        content = new DumpView(QStringLiteral("txtEEp"), tr("EEPROM memory"));
        title = tr("EEPROMデータメモリ");
        break;
    case Child::Setting: {
        auto *settings = new SettingsWindow(m_selection, m_choices);
        connect(settings, &SettingsWindow::readLockFuseClicked, this, &MainWindow::readLockFuseRequested);
        connect(settings, &SettingsWindow::writeLockFuseClicked, this, &MainWindow::writeLockFuseRequested);
        if (m_hooks.createBufferEditor)
            settings->setBufferEditor(m_hooks.createBufferEditor(settings->bufferEditorFrame()));
        settings->setCommandsEnabled(!commandsBlocked() && !m_productionHold);
        content = settings;
        title = SettingsWindow::title();
        break;
    }
    }
    if (child != Child::Setting)
        content->setToolTip(m_dumpToolTips[index(child)]);
    QMdiSubWindow *window = m_mdiArea->addSubWindow(content);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(windowName(child));
    window->setWindowTitle(m_titles[index(child)].isEmpty() ? title : m_titles[index(child)]);
    placeChild(window, defaultPlace(child));
    m_children[index(child)] = window;
    updateActions();
    return window;
}

QMdiSubWindow *MainWindow::openChild(Child child)
{
    QMdiSubWindow *window = this->child(child);
    if (!window)
        window = makeChild(child);
    window->show();
    return window;
}

void MainWindow::placeChild(QMdiSubWindow *window, const TwipsPlace &place)
{
    QRect rect = Twips::of(this).rectToPixels(place.left, place.top, place.width, place.height);
    rect.setSize(fittedSize(window, rect.size()));
    if (!window->isMaximized()) {
        window->setGeometry(rect);
        return;
    }
    // A maximized child stays maximized; the place is the one it returns to.
    window->showNormal();
    window->setGeometry(rect);
    window->showMaximized();
}

QSize MainWindow::fittedSize(const QMdiSubWindow *window, QSize size) const
{
    if (!qobject_cast<const SettingsWindow *>(window->widget()))
        return size;
    // The caption: what the title bar leaves for its text, at this size,
    // must hold the whole title in the title bar's (bold) font.
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.titleBarFlags = window->windowFlags();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, size.width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const int chrome =
        size.width()
        - window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, window).width();
    // The title bar's own font, which the style may draw bold.
    QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    captionFont.setBold(true);
    const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(window->windowTitle()) + chrome + kCaptionSlack;
    return size.expandedTo(window->sizeHint()).expandedTo(QSize(captionWidth, 0));
}

QSize MainWindow::childrenExtent() const
{
    QRect children;
    const Twips twips = Twips::of(this);
    for (Child child : kChildren) {
        const TwipsPlace place = defaultPlace(child);
        QRect rect = twips.rectToPixels(place.left, place.top, place.width, place.height);
        if (const QMdiSubWindow *window = this->child(child))
            rect.setSize(fittedSize(window, rect.size()));
        children |= rect;
    }
    // The same margin on the right and below as the default places leave on the left and above.
    return QSize(children.right() + 1, children.bottom() + 1) + QSize(children.left(), children.top());
}

QSize MainWindow::roomForChildren() const
{
    const QSize client = childrenExtent();
    int bars = menuBar()->sizeHint().height() + m_statusBar->sizeHint().height();
    if (m_toolBar->isVisibleTo(this))
        bars += m_toolBar->sizeHint().height();
    return {client.width(), client.height() + bars};
}

QSize MainWindow::childArea()
{
    // Laid out at the present size, also before the window is first shown.
    layout()->activate();
    return m_mdiArea->contentsRect().size().expandedTo(childrenExtent());
}

int MainWindow::titleBarHeight(const QMdiSubWindow *window)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.titleBarFlags = window->windowFlags();
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window);
}

void MainWindow::showChildAtDefaultPlace(Child child)
{
    QMdiSubWindow *window = this->child(child);
    const bool remade = !window;
    if (window && window->isMinimized())
        window->showNormal();
    window = openChild(child);
    if (remade && child != Child::Setting)
        dumpView(child)->reload(child == Child::Program ? m_flashDump : m_eepromDump);
    m_mdiArea->setActiveSubWindow(window);
    placeChild(window, defaultPlace(child));
}

void MainWindow::rearrange()
{
    showChildAtDefaultPlace(Child::Setting);
    showChildAtDefaultPlace(Child::Program);
    showChildAtDefaultPlace(Child::Eeprom);
}

DumpView *MainWindow::dumpView(Child child) const
{
    QMdiSubWindow *window = this->child(child);
    return window ? qobject_cast<DumpView *>(window->widget()) : nullptr;
}

SettingsWindow *MainWindow::settingsWindow() const
{
    QMdiSubWindow *window = child(Child::Setting);
    return window ? qobject_cast<SettingsWindow *>(window->widget()) : nullptr;
}

void MainWindow::reloadDump(Child child, const QString &path)
{
    openChild(child);
    if (DumpView *view = dumpView(child))
        view->reload(path);
}

void MainWindow::setChildTitle(Child child, const QString &title)
{
    m_titles[index(child)] = title;
    openChild(child)->setWindowTitle(title);
}

void MainWindow::setDumpToolTip(Child child, const QString &toolTip)
{
    m_dumpToolTips[index(child)] = toolTip;
    if (DumpView *view = dumpView(child))
        view->setToolTip(toolTip);
}

void MainWindow::setCommandRunning(bool running)
{
    const bool changed = running != m_commandRunning;
    m_commandRunning = running;
    updateActions();
    if (changed)
        emit commandRunningChanged(running);
}

void MainWindow::setProductionHold(bool holds)
{
    m_productionHold = holds;
    updateActions();
}

void MainWindow::updateActions()
{
    const bool blocked = commandsBlocked();
    // Commands that reach the writer, change the images or open a modal
    // window are off while a device command runs: a second command would
    // share the one link and the images, and a modal window would stop the
    // running command's waits until it closes.
    for (Command command : allCommands()) {
        if (commandEntry(command).offWhileBusy)
            action(command)->setEnabled(!blocked && !(m_productionHold && offWhileProductionHolds(command)));
    }
    if (SettingsWindow *settings = settingsWindow())
        settings->setCommandsEnabled(!blocked && !m_productionHold);
    if (!blocked && m_closePending) {
        m_closePending = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

QPoint MainWindow::messageDialogPosition() const
{
    const Twips twips = Twips::of(this);
    const QMdiSubWindow *program = child(Child::Program);
    const int flashInnerWidth = program && program->widget() ? int(twips.fromPixels(program->widget()->width())) : 0;
    const int mainInnerHeight = int(twips.fromPixels(m_mdiArea->height()));
    const QPoint place = MessageDialogModel::creationPosition(flashInnerWidth, mainInnerHeight);

    // Screen coordinates, kept on the screen so that its OK button can be reached.
    const QRect screen = this->screen()->availableGeometry();
    const QSize size = twips.sizeToPixels(MessageDialogModel::kWidthTwips, MessageDialogModel::kHeightTwips);
    const QPoint wanted = this->screen()->geometry().topLeft() + twips.toPixels(place.x(), place.y());
    return {std::clamp(wanted.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())),
            std::clamp(wanted.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()))};
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Refused while a device command runs, as the File menu's items are.
    if (!commandsBlocked() && !m_productionHold && DroppedFiles::taken(droppedPaths(event->mimeData())))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedPaths(event->mimeData());
    if (commandsBlocked() || m_productionHold || !DroppedFiles::taken(paths))
        return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A running command is stopped first; the program ends right after it.
    if (commandsBlocked()) {
        m_closePending = true;
        event->ignore();
        emit closeDeferred();
        return;
    }
    emit closing();
    event->accept();
}

}
