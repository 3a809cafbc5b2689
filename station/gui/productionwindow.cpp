// SPDX-License-Identifier: MIT
#include "station/gui/productionwindow.h"

#include "station/gui/writertileview.h"
#include "station/productionrun.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrik {

namespace {

// Tiles in a row before the next row starts.
constexpr int kTilesPerRow = 4;

// The name becomes the object name, by which findChild() can reach the label. It is read as
// Latin-1, so keep it to plain ASCII.
QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Scales the point size, so the font must be set in points: pointSizeF() is -1 for a font sized in
// pixels.
QFont larger(QFont font, double factor)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(true);
    return font;
}

// A file's name, its whole path in the tool tip.
void showFile(QLabel *label, const QString &path, const QString &none)
{
    label->setText(path.isEmpty() ? none : QFileInfo(path).fileName());
    label->setToolTip(QDir::toNativeSeparators(path));
}

}

// Builds the widgets, then the layout, then the connections, and ends with showJob(), which puts
// the window into its state without a job. From then on a new or confirmed job goes through
// showJob(), which rebuilds the tiles and ends in updateControls(); the run reports back through
// tileChanged and runChanged.
ProductionWindow::ProductionWindow(QWidget *parent)
    : QWidget(parent)
    , m_run(new ProductionRun(this))
    , m_jobName(valueLabel("productionJobName", this))
    , m_open(button("productionOpen", tr("ジョブを開く..."), this))
    , m_reload(button("productionReload", tr("読み直す"), this))
    , m_lock(valueLabel("productionLock", this))
    , m_device(valueLabel("productionDevice", this))
    , m_codeFile(valueLabel("productionCodeFile", this))
    , m_dataFile(valueLabel("productionDataFile", this))
    , m_checksum(button("productionChecksum", QString(), this))
    , m_serialRule(valueLabel("productionSerialRule", this))
    , m_nextSerial(valueLabel("productionNextSerial", this))
    , m_ports(new QLineEdit(this))
    , m_error(valueLabel("productionError", this))
    , m_tileGrid(new QGridLayout)
    , m_totals(valueLabel("productionTotals", this))
    , m_notice(valueLabel("productionNotice", this))
    , m_start(button("productionStart", tr("開始"), this))
    , m_stop(button("productionStop", tr("停止"), this))
{
    setObjectName(QStringLiteral("frmProduction"));
    setWindowTitle(tr("量産"));
    m_ports->setObjectName(QStringLiteral("productionPorts"));
    m_ports->setPlaceholderText(tr("COM 番号かデバイスのパス（例 : 1 2 3）"));
    m_checksum->setToolTip(
        tr("ファイルから計算したチェックサム (CRC-32)。作業指示の値と同じことを確かめてからクリックしてください。"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: #c81e1e; }"));
    m_lock->setWordWrap(true);
    m_lock->setStyleSheet(QStringLiteral("QLabel { background-color: #fff0b3; color: #202020; padding: 3px; }"));
    m_lock->setText(tr(
        "オペレータロック : このジョブはこのウインドウでは変更できません（ジョブファイルの \"locked\" を変えて読み直します）。"));
    m_totals->setFont(larger(font(), 1.4));
    m_notice->setWordWrap(true);
    m_start->setFont(larger(font(), 1.6));
    m_stop->setFont(larger(font(), 1.6));

    // The job in two columns of captions and values, so the tiles keep the room.
    auto *jobBox = new QFrame(this);
    jobBox->setFrameShape(QFrame::StyledPanel);
    auto *form = new QGridLayout(jobBox);
    // The caption goes into the given column and the value into the next. A span widens the value
    // only: the serial rule, with 3, covers columns 1 to 3.
    const auto addPair = [&](int row, int column, const QString &caption, QWidget *value, int span = 1) {
        form->addWidget(new QLabel(caption, jobBox), row, column);
        form->addWidget(value, row, column + 1, 1, span);
    };
    auto *jobRow = new QHBoxLayout;
    jobRow->addWidget(m_jobName, 1);
    jobRow->addWidget(m_open);
    jobRow->addWidget(m_reload);
    form->addWidget(new QLabel(tr("ジョブ :"), jobBox), 0, 0);
    form->addLayout(jobRow, 0, 1);
    addPair(0, 2, tr("デバイス :"), m_device);
    addPair(1, 0, tr("コードファイル :"), m_codeFile);
    addPair(1, 2, tr("データファイル :"), m_dataFile);
    addPair(2, 0, tr("チェックサム :"), m_checksum);
    addPair(2, 2, tr("次の番号 :"), m_nextSerial);
    addPair(3, 0, tr("シリアル番号 :"), m_serialRule, 3);
    // Kept in a member, unlike the other captions, because updateControls() hides it together with
    // the port line.
    m_portsCaption = new QLabel(tr("ライタ :"), jobBox);
    form->addWidget(m_portsCaption, 4, 0);
    form->addWidget(m_ports, 4, 1, 1, 3);
    form->addWidget(m_lock, 5, 0, 1, 4);
    // Columns 1 and 3 hold the values and share the spare width two to one; the caption columns
    // keep their natural width.
    form->setColumnStretch(1, 2);
    form->setColumnStretch(3, 1);

    // Created without a parent because QScrollArea::setWidget() takes ownership below. m_tileGrid
    // likewise gets its owner through addLayout().
    auto *tiles = new QWidget;
    auto *tilesLayout = new QVBoxLayout(tiles);
    tilesLayout->addLayout(m_tileGrid);
    auto *scroll = new QScrollArea(this);
    // Lets the tiles stretch with the window; otherwise the container would keep its own size
    // inside the scroll area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(tiles);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_totals);
    bottom->addWidget(m_notice, 1);
    bottom->addWidget(m_start);
    bottom->addWidget(m_stop);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(jobBox);
    layout->addWidget(m_error);
    layout->addWidget(scroll, 1);
    layout->addLayout(bottom);

    connect(m_open, &QPushButton::clicked, this, &ProductionWindow::chooseJob);
    connect(m_reload, &QPushButton::clicked, this, &ProductionWindow::reloadJob);
    connect(m_checksum, &QPushButton::clicked, this, &ProductionWindow::confirmChecksum);
    // textEdited fires for typing but not for setText(), so filling the line in openJob() does not
    // rebuild the tiles a first time before showJob() does.
    connect(m_ports, &QLineEdit::textEdited, this, &ProductionWindow::portsEdited);
    connect(m_start, &QPushButton::clicked, this, &ProductionWindow::startRun);
    connect(m_stop, &QPushButton::clicked, this, &ProductionWindow::stopRun);
    connect(m_run, &ProductionRun::tileChanged, this, &ProductionWindow::showTile);
    connect(m_run, &ProductionRun::runChanged, this, &ProductionWindow::updateControls);
    // Comes last because it reaches updateControls(), which uses m_portsCaption and the other
    // widgets set up above.
    showJob();
}

ProductionWindow::~ProductionWindow() = default;

// Replaces the job even when the new one fails to read: the failed job is kept so that its name
// and error can be shown and it can be read again. Does nothing while a run is in work.
void ProductionWindow::openJob(const QString &path)
{
    if (m_run->running())
        return;
    // The path may be a reference to m_job->path, as from reloadJob(). It is turned into a new
    // string before m_job is replaced, so do not use it after this line.
    m_job = ProductionJob::read(QFileInfo(path).absoluteFilePath());
    // Each job's checksum is confirmed on its own, and again when it is read again.
    m_checksumConfirmed = false;
    // The line edit is the one source of ports for the tiles: pickedPorts() splits this text
    // again. A job without ports empties it for the operator to fill in.
    m_ports->setText(m_job->ports().join(QLatin1Char(' ')));
    showJob();
}

// A run in work refuses even the same job. A lock refuses only a different path, since reading the
// same file again is how a changed "locked" takes effect. Paths are compared in absolute form, so
// a relative spelling of the same file still matches.
QString ProductionWindow::takeJob(const QString &path)
{
    const QString whole = QFileInfo(path).absoluteFilePath();
    QString refusal;
    if (m_run->running())
        refusal = tr("ライタが動いているため、ジョブ %1 を開きませんでした。先に「停止」してください。")
                      .arg(QDir::toNativeSeparators(whole));
    else if (locked() && whole != m_job->path)
        refusal = tr("ロックされたジョブがあるため、ジョブ %1 を開きませんでした（ジョブファイルの \"locked\" "
                     "を変えて読み直します）。")
                      .arg(QDir::toNativeSeparators(whole));
    if (!refusal.isEmpty()) {
        // Stays visible until the next updateControls() writes its own notice.
        m_notice->setText(refusal);
        return refusal;
    }
    openJob(whole);
    // The run was not in work above, so openJob() did not return early and m_job holds a value.
    return m_job->ok() ? QString() : m_job->error;
}

void ProductionWindow::chooseJob()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("ジョブを開く"), QString(),
                                                      tr("ジョブファイル (*.zjob *.json);;すべてのファイル (*)"));
    // The path is empty when the dialog was cancelled; the current job then stays.
    if (!path.isEmpty())
        openJob(path);
}

// Also works for a locked job and for one that failed to read, so a corrected file can be taken up
// without closing the window. The checksum has to be confirmed again afterwards.
void ProductionWindow::reloadJob()
{
    if (m_job)
        openJob(m_job->path);
}

// Goes one way: there is no click to take the confirmation back, only openJob() clears it.
void ProductionWindow::confirmChecksum()
{
    if (!m_job || !m_job->ok())
        return;
    m_checksumConfirmed = true;
    showJob();
}

QStringList ProductionWindow::pickedPorts() const
{
    return ProductionJob::splitPorts(m_ports->text());
}

// The tiles come first, because updateControls() decides about the start button from the tile
// count and m_portsError. The checksum's confirmation is not affected by a change of ports.
void ProductionWindow::portsEdited()
{
    rebuildTiles();
    updateControls();
}

// An empty text hides the label, so it takes no room in the layout.
void ProductionWindow::showError(const QString &error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

// Tells three cases apart: no job, a job that failed to read, and one that is ok. An empty job
// stands in for the first, so the lines below need no test of their own. The text for "none"
// appears only when the job is ok, as otherwise nothing is known about its files or rule.
void ProductionWindow::showJob()
{
    const bool ok = m_job && m_job->ok();
    const ProductionJob empty;
    const ProductionJob &job = m_job ? *m_job : empty;
    m_jobName->setText(m_job ? QFileInfo(job.path).fileName() : tr("（ジョブがありません）"));
    m_jobName->setToolTip(QDir::toNativeSeparators(job.path));
    m_lock->setVisible(locked());
    m_device->setText(job.options.job ? job.options.job->device : QString());
    showFile(m_codeFile, job.codeFile, QString());
    showFile(m_dataFile, job.dataFile, ok ? tr("なし") : QString());
    if (!ok)
        m_checksum->setText(QString());
    else if (m_checksumConfirmed)
        m_checksum->setText(tr("%1  ✔ 確認済み").arg(job.checksum));
    else
        m_checksum->setText(tr("%1  （クリックして確認）").arg(job.checksum));
    // Set explicitly, so it has to follow each change of the button's text.
    m_checksum->setAccessibleName(m_checksum->text());
    const QString rule = job.serialRuleText();
    m_serialRule->setText(rule.isEmpty() && ok ? tr("なし") : rule);
    QString serialError;
    const std::optional<std::uint64_t> next = job.peekSerial(&serialError);
    // Without a next number, its place shows the reason instead.
    m_nextSerial->setText(next ? QString::number(*next) : serialError);
    // Must come before rebuildTiles(), which writes the ports' error into the same label when the
    // job is ok and leaves the label alone when it is not.
    showError(m_job && !ok ? job.error : QString());
    rebuildTiles();
    updateControls();
}

// Brings the run's tiles and their views in line with the port line. While a run is in work
// nothing changes, since the tiles belong to its writers.
void ProductionWindow::rebuildTiles()
{
    if (m_run->running())
        return;
    const QStringList ports = pickedPorts();
    // An empty line is not an error; it just gives no tiles, which keeps the start button off. A
    // wrong list gives no tiles either, rather than tiles for its correct part.
    m_portsError = ports.isEmpty() ? QString() : ProductionJob::portsError(ports);
    if (m_job && m_job->ok())
        showError(m_portsError);
    m_run->setPorts(m_portsError.isEmpty() ? ports : QStringList());
    // Views are removed and added at the end only, so those that stay keep their place in the
    // grid. Deleting a widget also takes it out of its layout.
    while (m_tiles.size() > m_run->tiles().size())
        delete m_tiles.takeLast();
    while (m_tiles.size() < m_run->tiles().size()) {
        auto *view = new WriterTileView(this);
        view->setObjectName(QStringLiteral("productionTile%1").arg(m_tiles.size()));
        // The list's size before the append is the new tile's index: the fifth tile has index 4
        // and goes to row 1, column 0.
        m_tileGrid->addWidget(view, int(m_tiles.size()) / kTilesPerRow, int(m_tiles.size()) % kTilesPerRow);
        m_tiles << view;
    }
    // Every tile as wide as the others, whatever its reason says.
    for (int column = 0; column < kTilesPerRow; ++column)
        m_tileGrid->setColumnStretch(column, column < m_tiles.size() ? 1 : 0);
    // Views that stayed may now stand for another port, so each one is filled again.
    for (int index = 0; index < m_tiles.size(); ++index)
        showTile(index);
}

// An index without a view is ignored; rebuildTiles() shows the tiles again once the views exist.
// The totals are refreshed here too, as they change along with the tiles.
void ProductionWindow::showTile(int index)
{
    if (index >= m_tiles.size())
        return;
    const WriterTile &tile = m_run->tiles().at(index);
    m_tiles.at(index)->show(tile);
    m_totals->setText(WriterTile::totalsText(m_run->good(), m_run->failed()));
    // Each chip that ended took a number: the next one is the counter's.
    if ((tile.state == WriterTile::State::Good || tile.state == WriterTile::State::Failed) && m_job) {
        const std::optional<std::uint64_t> next = m_job->peekSerial();
        if (next)
            m_nextSerial->setText(QString::number(*next));
    }
}

// The conditions for a start are kept in updateControls() alone, and the button's state carries
// them here. That state also means m_job is present and ok, which the lines below need.
void ProductionWindow::startRun()
{
    if (!m_start->isEnabled())
        return;
    // A copy, so m_job keeps what its file said. A checksum named by the job itself is left in
    // place.
    CliOptions options = m_job->options;
    // The files must stay what the operator confirmed: each writer refuses them otherwise.
    if (options.job->checksum.isEmpty())
        options.job->checksum = m_job->checksum;
    m_run->start(options);
}

// May be pressed twice in a run: updateControls() tells a first request, which lets the chips in
// work finish, from a further one, which aborts them.
void ProductionWindow::stopRun()
{
    m_run->stop();
}

void ProductionWindow::setMainCommandRunning(bool running)
{
    m_mainCommandRunning = running;
    updateControls();
}

// Signals changes only. m_holds is stored before the signal, so a slot that leads back here does
// not emit it again.
void ProductionWindow::tellHold()
{
    const bool holds = locked() || m_run->running();
    if (holds != m_holds) {
        m_holds = holds;
        emit holdChanged(holds);
    }
}

// Derives the controls and the notice afresh from the job, the run and the flags. Call it after
// changing any of them; nothing else switches the buttons on or off.
void ProductionWindow::updateControls()
{
    tellHold();
    const bool running = m_run->running();
    const bool ok = m_job && m_job->ok();
    m_open->setEnabled(!running && !locked());
    // Stays on for a locked job, whose only way out is its changed file, and for one that failed
    // to read.
    m_reload->setEnabled(!running && m_job.has_value());
    m_checksum->setEnabled(ok && !m_checksumConfirmed);
    // The job's own writers are the tiles' ports: only writers to pick need the line.
    const bool jobNamesPorts = m_job && !m_job->ports().isEmpty();
    m_ports->setVisible(!jobNamesPorts);
    m_portsCaption->setVisible(!jobNamesPorts);
    m_ports->setReadOnly(running || locked() || jobNamesPorts);
    m_start->setEnabled(ok && m_checksumConfirmed && !running && !m_run->tiles().isEmpty() && m_portsError.isEmpty()
                        && !m_mainCommandRunning);
    m_stop->setEnabled(running);
    // The first case that fits wins: a requested stop comes before the main window's command, and
    // that before the missing confirmation.
    if (m_run->stopsAsked() == 1)
        m_notice->setText(tr("各ライタは作業中のチップが終わったら止まります（もう一度「停止」で中止）。"));
    else if (m_run->stopsAsked() > 1)
        m_notice->setText(tr("作業中のチップを中止しています。…"));
    else if (!running && m_mainCommandRunning)
        m_notice->setText(tr("メインウインドウのコマンドが終わると、開始できます。"));
    else if (!running && ok && !m_checksumConfirmed)
        m_notice->setText(tr("チェックサムを確かめてクリックすると、開始できます。"));
    else
        m_notice->clear();
    // While a run is in work showTile() keeps the number current. Here a failed look leaves the
    // text alone, so an error that showJob() put there stays readable.
    if (!running) {
        QString ignored;
        if (const std::optional<std::uint64_t> next = m_job ? m_job->peekSerial(&ignored) : std::nullopt)
            m_nextSerial->setText(QString::number(*next));
    }
}

void ProductionWindow::closeEvent(QCloseEvent *event)
{
    // A run in work is stopped first; a locked job stays until its file says otherwise.
    if (m_run->running() || locked()) {
        // The run is named first when both reasons hold, because stopping it is the step the
        // operator can take here.
        m_notice->setText(
            m_run->running()
                ? tr("ライタが動いている間は閉じられません。先に「停止」してください。")
                : tr("ロックされたジョブは閉じられません（ジョブファイルの \"locked\" を変えて読み直します）。"));
        event->ignore();
        return;
    }
    event->accept();
}

}
