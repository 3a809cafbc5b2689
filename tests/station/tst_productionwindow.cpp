// SPDX-License-Identifier: MIT
// The production window end to end: a job on several zentrik-sim writers,
// chips swapped through each writer's control pipe, judged by the tiles, the
// ledger, the counter and what each chip taken out holds.
#include "shell/mainwindow.h"
#include "shell/productionchild.h"
#include "station/gui/productionwindow.h"
#include "station/gui/writertileview.h"
#include "station/productionrun.h"
#include "tests/cli/clirig.h"
#include "tests/cli/ledgerrecords.h"
#include "tests/cli/runningcli.h"
#include "tests/shell/shellrig.h"
#include "tests/support/simprocess.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>
#include <vector>

using namespace zentrik;
using namespace zentrik::test;

namespace {

constexpr int kSerialAddress = 112;
constexpr int kSerialBytes = 3;
constexpr int kWait = 30000;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The AT90S8515 blink pair, numbered from 1000 on (three bytes big-endian
// at 112), with a ledger, on the writers given.
QString writeJob(const CliRig &rig, const QStringList &ports, const QByteArray &more = QByteArray())
{
    rig.copyFixture(kBlink, QStringLiteral("blink.hex"));
    rig.copyFixture(kBlinkData, QStringLiteral("blink.eep"));
    return rig.writeFile(QStringLiteral("blink.zjob"),
                         R"({ "device": "AT90S8515", "code": "blink.hex",
        "serial": { "address": 112, "bytes": 3, "order": "big", "format": "binary",
                    "start": 1000, "counter": "blink.counter" },
        "ledger": "blink-ledger.jsonl", "ports": )"
                             + QJsonDocument(QJsonArray::fromStringList(ports)).toJson(QJsonDocument::Compact) + more
                             + "}");
}

QList<QJsonObject> ledgerOf(const CliRig &rig)
{
    return ledgerRecords(rig.path(QStringLiteral("work/blink-ledger.jsonl")));
}

int serialIn(const QByteArray &eeprom)
{
    return bigEndianNumberAt(eeprom, kSerialAddress, kSerialBytes);
}

// Writers on pseudo-terminals, each with a control pipe for its socket.
struct Bench
{
    Bench(const CliRig &rig, int count, bool instant = true, const QString &device = QStringLiteral("AT90S8515"))
    {
        for (int index = 0; index < count; ++index) {
            controls << rig.path(QStringLiteral("writer%1.control").arg(index));
            QStringList arguments{"--device", device, "--control", controls.last()};
            if (instant)
                arguments.prepend(QStringLiteral("--instant"));
            writers.push_back(std::make_unique<SimProcess>(simProgram(), arguments));
            ports << writers.back()->terminalPath();
        }
    }

    bool ready() const
    {
        for (const std::unique_ptr<SimProcess> &writer : writers) {
            if (writer->terminalPath().isEmpty())
                return false;
        }
        return true;
    }

    QStringList controls;
    QStringList ports;
    std::vector<std::unique_ptr<SimProcess>> writers;
};

// What the running copy holds when a second start hands it a job.
enum class Holding { Nothing, Run, LockedJob };
// Which job it is handed: another good one, one the window refuses, or its own.
enum class Handed { Other, Bad, Held };

// `zentrik --job PATH` started as a user starts it, while `rig`'s copy runs;
// it ends once the running copy has answered.
struct SecondStart
{
    SecondStart(const ShellRig &rig, const QString &job)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), rig.dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZENTRIK_PATH), {QStringLiteral("--job"), job});
    }
    ~SecondStart()
    {
        // A start that missed the running copy's lock would stay.
        process.kill();
        process.waitForFinished();
    }
    // The running copy answers on this thread's events: they go on meanwhile.
    bool finish()
    {
        return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, kWait);
    }

    QTemporaryDir config;
    QProcess process;
};

}

Q_DECLARE_METATYPE(Holding)
Q_DECLARE_METATYPE(Handed)

namespace {

template<typename T>
T *part(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

const WriterTile &tileOf(ProductionWindow &window, int index)
{
    return window.run().tiles().at(index);
}

QString shownState(ProductionWindow &window, int index)
{
    QWidget *tile = part<QWidget>(window, qPrintable(QStringLiteral("productionTile%1").arg(index)));
    return tile ? tile->findChild<QLabel *>(QStringLiteral("tileState"))->text() : QString();
}

void click(ProductionWindow &window, const char *name)
{
    QPushButton *button = part<QPushButton>(window, name);
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool waitForTile(ProductionWindow &window, int index, WriterTile::State state, int chips)
{
    return QTest::qWaitFor(
        [&] {
            const WriterTile &tile = tileOf(window, index);
            return tile.state == state && tile.chips() == chips;
        },
        kWait);
}

}

class TestProductionWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeWritersChipAfterChip();
    void stopOnceOrTwice_data();
    void stopOnceOrTwice();
    void checksumGate();
    void writerThatCannotBeUsed();
    void portsPickedInTheWindow_data();
    void portsPickedInTheWindow();
    void windowAndCommandLineShareTheCounter();
    void closedDuringAChip();
    void refusedAsTheCommandLineRefuses_data();
    void refusedAsTheCommandLineRefuses();
    void lockedJob();
    void runHoldsTheMainWindowsCommands();
    void jobHandedToTheRunningCopy_data();
    void jobHandedToTheRunningCopy();

private:
    QTemporaryDir m_home;
};

void TestProductionWindow::initTestCase()
{
    // The desktop program's settings ([Ports] bindings) and runtime folder are this test's own.
    QVERIFY(m_home.isValid());
    QDir(m_home.path()).mkpath(QStringLiteral("config"));
    QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_home.filePath(QStringLiteral("runtime")).toUtf8());
}

// Three writers at once, chips swapped in and out, the third given a chip
// of another part: each tile's verdict and tallies, the ledger's lines,
// and each good chip holds the number the ledger gives it.
void TestProductionWindow::threeWritersChipAfterChip()
{
    CliRig rig;
    Bench bench(rig, 3);
    QVERIFY(bench.ready());
    ProductionWindow window;
    window.show();
    window.openJob(writeJob(rig, bench.ports));
    QVERIFY2(window.job()->ok(), qPrintable(window.job()->error));
    QCOMPARE(part<QLabel>(window, "productionNextSerial")->text(), QStringLiteral("1000"));
    click(window, "productionChecksum");
    click(window, "productionStart");

    QStringList kept;
    for (int index = 0; index < 3; ++index) {
        QVERIFY2(waitForTile(window, index, WriterTile::State::Good, 1), qPrintable(tileOf(window, index).description()));
        QCOMPARE(shownState(window, index), text("良品"));
        kept << rig.path(QStringLiteral("chip-%1-1.json").arg(index));
        changeSocket(bench.controls.at(index), "out " + kept.last().toUtf8());
        QVERIFY(waitForTile(window, index, WriterTile::State::SetChip, 1));
        QCOMPARE(shownState(window, index), text("チップをセット"));
        QVERIFY(!tileOf(window, index).serial);
    }
    changeSocket(bench.controls.at(0), "in");
    changeSocket(bench.controls.at(1), "in");
    changeSocket(bench.controls.at(2), "in AT90S2313");
    for (int index = 0; index < 2; ++index) {
        QVERIFY(waitForTile(window, index, WriterTile::State::Good, 2));
        kept << rig.path(QStringLiteral("chip-%1-2.json").arg(index));
        changeSocket(bench.controls.at(index), "out " + kept.last().toUtf8());
    }
    QVERIFY(waitForTile(window, 2, WriterTile::State::Failed, 2));
    QCOMPARE(shownState(window, 2), text("不良"));
    // The dialog's word on the chip, which names the part in the socket.
    QVERIFY2(tileOf(window, 2).reason.contains(QStringLiteral("AT90S2313")), qPrintable(tileOf(window, 2).reason));
    QWidget *failedTile = part<QWidget>(window, "productionTile2");
    QVERIFY(failedTile->accessibleName().contains(text("不良")));
    QVERIFY(failedTile->accessibleName().contains(tileOf(window, 2).reason));
    QCOMPARE(failedTile->findChild<QLabel *>(QStringLiteral("tileState"))->accessibleName(), text("不良"));

    click(window, "productionStop");
    QVERIFY(QTest::qWaitFor([&] { return !window.run().running(); }, kWait));
    for (int index = 0; index < 3; ++index)
        QCOMPARE(tileOf(window, index).state, WriterTile::State::Idle);
    QCOMPARE(tileOf(window, 0).good, 2);
    QCOMPARE(tileOf(window, 1).good, 2);
    QCOMPARE(tileOf(window, 2).good, 1);
    QCOMPARE(tileOf(window, 2).failed, 1);
    QCOMPARE(part<QLabel>(window, "productionTotals")->text(), text("合計 6  良品 5  不良 1  歩留まり 83.3 %"));

    QSet<int> inChips;
    for (const QString &path : std::as_const(kept)) {
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(path); }, 10000));
        inChips << serialIn(readChipState(path).eeprom);
    }
    QCOMPARE(inChips.size(), 5);
    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 6);
    QSet<int> goodSerials;
    QSet<int> allSerials;
    for (const QJsonObject &record : ledger) {
        allSerials << record.value("serial").toInt();
        if (record.value("result").toString() == QLatin1String("success")) {
            goodSerials << record.value("serial").toInt();
        } else {
            QCOMPARE(record.value("port").toString(), bench.ports.at(2));
            QCOMPARE(record.value("exitStatus").toInt(), int(ExitStatus::DeviceRejected));
        }
    }
    QCOMPARE(goodSerials, inChips);
    // The failed chip kept its number out of use.
    QCOMPARE(allSerials, (QSet<int>{1000, 1001, 1002, 1003, 1004, 1005}));
    QCOMPARE(part<QLabel>(window, "productionNextSerial")->text(), QStringLiteral("1006"));
}

// Stop during a chip: once, the chip ends as it would and the writer stops
// after it; twice, the chip in work is stopped and recorded as interrupted.
void TestProductionWindow::stopOnceOrTwice_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("good");
    QTest::newRow("once") << 1 << "success" << 1;
    QTest::newRow("twice") << 2 << "interrupted" << 0;
}

void TestProductionWindow::stopOnceOrTwice()
{
    QFETCH(int, presses);
    QFETCH(QString, result);
    QFETCH(int, good);
    CliRig rig;
    Bench bench(rig, 1, false);
    QVERIFY(bench.ready());
    rig.copyFixture(QStringLiteral("big-at90s8515.hex"), QStringLiteral("big.hex"));
    rig.copyFixture(QStringLiteral("big-at90s8515.eep"), QStringLiteral("big.eep"));
    const QString job = rig.writeFile(QStringLiteral("big.zjob"),
                                      R"({ "device": "AT90S8515", "code": "big.hex",
                                           "ledger": "blink-ledger.jsonl", "ports": [")"
                                          + bench.ports.at(0).toUtf8() + R"("] })");
    ProductionWindow window;
    window.show();
    window.openJob(job);
    QVERIFY2(window.job()->ok(), qPrintable(window.job()->error));
    click(window, "productionChecksum");
    click(window, "productionStart");
    QVERIFY(QTest::qWaitFor(
        [&] { return tileOf(window, 0).state == WriterTile::State::Writing && tileOf(window, 0).done > 0; }, kWait));
    for (int press = 0; press < presses; ++press)
        click(window, "productionStop");
    QVERIFY(!part<QLabel>(window, "productionNotice")->text().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !window.run().running(); }, 120000));
    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 1);
    QCOMPARE(ledger.at(0).value("result").toString(), result);
    QCOMPARE(tileOf(window, 0).good, good);
    QCOMPARE(tileOf(window, 0).chips(), 1);
    QCOMPARE(tileOf(window, 0).state, WriterTile::State::Idle);
    QVERIFY(part<QPushButton>(window, "productionStart")->isEnabled());
    QVERIFY(!part<QPushButton>(window, "productionStop")->isEnabled());
}

// Start stays off until the checksum is clicked, once for each reading of the job.
void TestProductionWindow::checksumGate()
{
    CliRig rig;
    ProductionWindow window;
    window.show();
    QPushButton *start = part<QPushButton>(window, "productionStart");
    QVERIFY(!start->isEnabled());
    window.openJob(writeJob(rig, {QStringLiteral("COM7"), QStringLiteral("COM8")}));
    QVERIFY2(window.job()->ok(), qPrintable(window.job()->error));
    QPushButton *checksum = part<QPushButton>(window, "productionChecksum");
    QVERIFY(checksum->text().startsWith(QStringLiteral("AE3DC273")));
    QVERIFY(!start->isEnabled());
    QCOMPARE(window.findChildren<WriterTileView *>().size(), 2);
    click(window, "productionChecksum");
    QVERIFY(start->isEnabled());
    QVERIFY(!checksum->isEnabled());
    click(window, "productionReload");
    QVERIFY(!start->isEnabled());
    QVERIFY(checksum->isEnabled());
}

// A writer whose port does not open never reaches a chip: its tile must not
// end in 待機 as if ready, but in red with the reason, and no chip counted.
void TestProductionWindow::writerThatCannotBeUsed()
{
    CliRig rig;
    ProductionWindow window;
    window.show();
    window.openJob(writeJob(rig, {QStringLiteral("/dev/zentrik-no-such-writer")}));
    QVERIFY2(window.job()->ok(), qPrintable(window.job()->error));
    click(window, "productionChecksum");
    click(window, "productionStart");
    QVERIFY(QTest::qWaitFor([&] { return !window.run().running(); }, kWait));
    const WriterTile &tile = tileOf(window, 0);
    QCOMPARE(tile.state, WriterTile::State::Failed);
    QCOMPARE(shownState(window, 0), text("不良"));
    QVERIFY2(tile.reason.contains(QStringLiteral("/dev/zentrik-no-such-writer")), qPrintable(tile.reason));
    // The reason the command line ends on, not the loop's tally.
    QVERIFY2(tile.reason.endsWith(text("ポートを開けないため、連続処理を終了します。")), qPrintable(tile.reason));
    QCOMPARE(tile.chips(), 0);
    QCOMPARE(window.run().failed(), 0);
    QVERIFY(ledgerOf(rig).isEmpty());
}

// A job without ports runs on the writers typed in: one tile each, and the
// command line's refusals of a port or of one writer named twice.
void TestProductionWindow::portsPickedInTheWindow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("refusal");  // what the error names; empty: none
    QTest::newRow("none yet") << "" << 0 << "";
    QTest::newRow("COM numbers") << "7 8, 9" << 3 << "";
    QTest::newRow("one writer twice") << "7 COM7" << 0 << "COM7";
    QTest::newRow("not a port") << "7 abc" << 0 << "\"abc\"";
}

void TestProductionWindow::portsPickedInTheWindow()
{
    QFETCH(QString, typed);
    QFETCH(int, tiles);
    QFETCH(QString, refusal);
    CliRig rig;
    rig.copyFixture(kBlink, QStringLiteral("blink.hex"));
    ProductionWindow window;
    window.show();
    window.openJob(rig.writeFile(QStringLiteral("bare.zjob"), R"({ "device": "AT90S8515", "code": "blink.hex" })"));
    QVERIFY2(window.job()->ok(), qPrintable(window.job()->error));
    click(window, "productionChecksum");
    QLineEdit *ports = part<QLineEdit>(window, "productionPorts");
    QVERIFY(!ports->isReadOnly());
    QTest::keyClicks(ports, typed);
    QCOMPARE(window.findChildren<WriterTileView *>().size(), tiles);
    const QString error = part<QLabel>(window, "productionError")->text();
    if (refusal.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.contains(refusal), qPrintable(error));
    QCOMPARE(part<QPushButton>(window, "productionStart")->isEnabled(), tiles > 0);
}

// The window takes the next number of the counter the command line left,
// and adds to the same ledger.
void TestProductionWindow::windowAndCommandLineShareTheCounter()
{
    CliRig rig;
    Bench bench(rig, 1);
    QVERIFY(bench.ready());
    const QString job = writeJob(rig, bench.ports);
    const CliRun cli = rig.run({"program", "--job", job, "--quiet"});
    QVERIFY2(cli.exitCode == 0, cli.describe());
    ProductionWindow window;
    window.show();
    window.openJob(job);
    QCOMPARE(part<QLabel>(window, "productionNextSerial")->text(), QStringLiteral("1001"));
    click(window, "productionChecksum");
    click(window, "productionStart");
    QVERIFY(waitForTile(window, 0, WriterTile::State::Good, 1));
    click(window, "productionStop");
    QVERIFY(QTest::qWaitFor([&] { return !window.run().running(); }, kWait));
    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 2);
    QCOMPARE(ledger.at(0).value("serial").toInt(), 1000);
    QCOMPARE(ledger.at(1).value("serial").toInt(), 1001);
    QCOMPARE(tileOf(window, 0).serial, std::optional<std::uint64_t>(1001));
    QCOMPARE(part<QLabel>(window, "productionNextSerial")->text(), QStringLiteral("1002"));
}

// The window goes (the program ends) while a chip is in work: the chip is
// stopped as 中止 stops it and recorded, and nothing is left running.
void TestProductionWindow::closedDuringAChip()
{
    CliRig rig;
    Bench bench(rig, 1, false);
    QVERIFY(bench.ready());
    auto window = std::make_unique<ProductionWindow>();
    window->show();
    window->openJob(writeJob(rig, bench.ports));
    click(*window, "productionChecksum");
    click(*window, "productionStart");
    QVERIFY(QTest::qWaitFor([&] { return tileOf(*window, 0).state == WriterTile::State::Writing; }, kWait));
    window.reset();
    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 1);
    QCOMPARE(ledger.at(0).value("result").toString(), QStringLiteral("interrupted"));
}

// A job the command line refuses is refused in the window with the same words.
void TestProductionWindow::refusedAsTheCommandLineRefuses_data()
{
    QTest::addColumn<QByteArray>("more");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown key") << QByteArray(R"(, "speed": 9)") << "\"speed\"";
    QTest::newRow("checksum of other files") << QByteArray(R"(, "checksum": "00000000")") << "AE3DC273";
    QTest::newRow("locked as text") << QByteArray(R"(, "locked": "yes")") << "\"locked\"";
}

void TestProductionWindow::refusedAsTheCommandLineRefuses()
{
    QFETCH(QByteArray, more);
    QFETCH(QString, named);
    CliRig rig;
    const QString job = writeJob(rig, {QStringLiteral("COM7")}, more);
    ProductionWindow window;
    window.show();
    window.openJob(job);
    QVERIFY(!window.job()->ok());
    const QString shown = part<QLabel>(window, "productionError")->text();
    QVERIFY2(shown.contains(named), qPrintable(shown));
    QVERIFY(!part<QPushButton>(window, "productionChecksum")->isEnabled());
    QVERIFY(!part<QPushButton>(window, "productionStart")->isEnabled());
    const CliRun cli = rig.run({"program", "--job", job, "--quiet"});
    QCOMPARE(cli.exitCode, int(window.job()->status));
    QVERIFY2(cli.errText().contains(shown), cli.describe());
}

// A locked job, opened at start as --job opens it: the main window's device
// and file commands are off, the job stays, and the window stays open, until
// the job file says otherwise and is read again.
void TestProductionWindow::lockedJob()
{
    CliRig files;
    ShellRig rig;
    rig.jobPath = writeJob(files, {QStringLiteral("COM7")}, R"(, "locked": true)");
    QVERIFY(rig.start());
    MainWindow &main = rig.app().mainWindow();
    ProductionWindow *window = rig.app().production().window();
    QVERIFY(window);
    QVERIFY(window->job());
    QVERIFY2(window->job()->ok(), qPrintable(window->job()->error));
    QVERIFY(window->locked());
    auto *child = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QVERIFY(child && child->isMaximized());
    QVERIFY(!part<QLabel>(*window, "productionLock")->isHidden());

    const Command off[] = {Command::FileOpen,      Command::FileSaveAs,  Command::ComPortSelect, Command::ReLoad,
                           Command::ProgramButton, Command::EraseButton, Command::OpenButton};
    for (Command command : off)
        QVERIFY2(!main.action(command)->isEnabled(), commandEntry(command).objectName);
    QVERIFY(main.action(Command::HelpAbout)->isEnabled());
    QVERIFY(!part<QPushButton>(*window, "productionOpen")->isEnabled());
    QVERIFY(part<QLineEdit>(*window, "productionPorts")->isReadOnly());
    QVERIFY(!child->close());
    QVERIFY(child->isVisible());

    writeJob(files, {QStringLiteral("COM7")});
    click(*window, "productionReload");
    QVERIFY(!window->locked());
    for (Command command : off)
        QVERIFY2(main.action(command)->isEnabled(), commandEntry(command).objectName);
    QVERIFY(part<QPushButton>(*window, "productionOpen")->isEnabled());
    QVERIFY(child->close());
    // The Window menu's item opens it again, empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.action(Command::OpenProductionWindow)->trigger();
    QVERIFY(rig.app().production().window());
    QVERIFY(!rig.app().production().window()->job());
}

// While writers run, the main window's device commands are off, and while
// one of its commands runs, no run starts: either on a writer of the other
// would garble both.
void TestProductionWindow::runHoldsTheMainWindowsCommands()
{
    CliRig files;
    Bench bench(files, 1);
    QVERIFY(bench.ready());
    ShellRig rig;
    QVERIFY(rig.start());
    MainWindow &main = rig.app().mainWindow();
    ProductionWindow *window = rig.app().production().openJob(writeJob(files, bench.ports));
    QVERIFY(main.action(Command::ProgramButton)->isEnabled());
    click(*window, "productionChecksum");
    // Nor does a run start while a command of the main window holds a writer.
    QPushButton *start = part<QPushButton>(*window, "productionStart");
    main.setCommandRunning(true);
    QVERIFY(!start->isEnabled());
    main.setCommandRunning(false);
    click(*window, "productionStart");
    QVERIFY(!main.action(Command::ProgramButton)->isEnabled());
    QVERIFY(!main.action(Command::FileOpen)->isEnabled());
    QVERIFY(waitForTile(*window, 0, WriterTile::State::Good, 1));
    click(*window, "productionStop");
    QVERIFY(QTest::qWaitFor([&] { return !window->run().running(); }, kWait));
    QVERIFY(main.action(Command::ProgramButton)->isEnabled());
    QVERIFY(main.action(Command::FileOpen)->isEnabled());
}

// `zentrik --job` while a copy runs hands the job to that copy, which takes
// it as its own --job, or refuses it as its window would and says why; the
// second start says the same on stderr and fails.
void TestProductionWindow::jobHandedToTheRunningCopy_data()
{
    QTest::addColumn<Holding>("holding");
    QTest::addColumn<Handed>("handed");
    QTest::addColumn<QString>("refusal");  // in stderr and in the running window; empty: taken
    QTest::newRow("idle copy takes it") << Holding::Nothing << Handed::Other << QString();
    QTest::newRow("a job the window refuses") << Holding::Nothing << Handed::Bad << QStringLiteral("missing.hex");
    QTest::newRow("while its writers run")
        << Holding::Run << Handed::Other << text("ライタが動いているため、ジョブ %1 を開きませんでした。");
    QTest::newRow("another job while locked")
        << Holding::LockedJob << Handed::Other << text("ロックされたジョブがあるため、ジョブ %1 を開きませんでした");
    // Read again, as 読み直す reads it while locked.
    QTest::newRow("its own locked job") << Holding::LockedJob << Handed::Held << QString();
}

void TestProductionWindow::jobHandedToTheRunningCopy()
{
    QFETCH(Holding, holding);
    QFETCH(Handed, handed);
    QFETCH(QString, refusal);
    CliRig held;
    CliRig other;
    Bench bench(held, 1);
    QVERIFY(bench.ready());
    const QString heldJob = holding == Holding::LockedJob
                                ? writeJob(held, {QStringLiteral("COM7")}, R"(, "locked": true)")
                                : writeJob(held, bench.ports);
    ShellRig rig;
    if (holding == Holding::LockedJob)
        rig.jobPath = heldJob;
    QVERIFY(rig.start());
    if (holding == Holding::Run) {
        ProductionWindow *running = rig.app().production().openJob(heldJob);
        click(*running, "productionChecksum");
        click(*running, "productionStart");
        QVERIFY(waitForTile(*running, 0, WriterTile::State::Good, 1));
    }
    const QString job =
        handed == Handed::Held ? heldJob
        : handed == Handed::Other
            ? writeJob(other, {QStringLiteral("COM7")})
            : other.writeFile(QStringLiteral("bad.zjob"), R"({ "device": "AT90S8515", "code": "missing.hex" })");
    refusal = refusal.arg(job);

    SecondStart second(rig, job);
    QVERIFY(second.finish());
    const QString errors = QString::fromUtf8(second.process.readAllStandardError());
    ProductionWindow *window = rig.app().production().window();
    QVERIFY(window);
    auto *child = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QVERIFY(child && child->isMaximized());
    if (refusal.isEmpty()) {
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY2(!errors.contains(QStringLiteral("zentrik:")), qPrintable(errors));
        QCOMPARE(window->job()->path, job);
        QVERIFY2(window->job()->ok(), qPrintable(window->job()->error));
        QCOMPARE(window->locked(), holding == Holding::LockedJob);
        return;
    }
    QCOMPARE(second.process.exitCode(), 1);
    QVERIFY2(errors.contains(text("zentrik: 起動中の Zentrik はジョブを受け取りませんでした。"))
                 && errors.contains(refusal),
             qPrintable(errors));
    if (handed == Handed::Bad) {
        // Refused as the window refuses a job it opens, with the same words.
        QCOMPARE(window->job()->path, job);
        QVERIFY(part<QLabel>(*window, "productionError")->text().contains(refusal));
        return;
    }
    QCOMPARE(window->job()->path, heldJob);
    QVERIFY(part<QLabel>(*window, "productionNotice")->text().contains(refusal));
    if (holding == Holding::Run) {
        QVERIFY(window->run().running());
        click(*window, "productionStop");
        QVERIFY(QTest::qWaitFor([&] { return !window->run().running(); }, kWait));
    }
}

QTEST_MAIN(TestProductionWindow)
#include "tst_productionwindow.moc"
