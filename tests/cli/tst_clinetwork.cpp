// SPDX-License-Identifier: MIT
// zentrik-cli on writers across the network: zentrik-sim's pseudo-terminal
// behind Debian's ser2net on loopback, reached raw and by RFC 2217.
#include "tests/cli/clirig.h"
#include "tests/support/ser2netprocess.h"
#include "tests/support/simprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace zentrik::test;

namespace {

struct NetworkWriter
{
    explicit NetworkWriter(const QStringList &simArguments)
        : sim(simProgram(), simArguments)
        , server(sim.terminalPath())
    {
    }

    SimProcess sim;
    Ser2NetProcess server;
};

}

class TestCliNetwork : public QObject
{
    Q_OBJECT

private slots:
    void programVerifyRead_data();
    void programVerifyRead();
    void comNumberBoundToAServer();
    void serverKilledMidProgram_data();
    void serverKilledMidProgram();
    void nothingListening();
};

void TestCliNetwork::programVerifyRead_data()
{
    QTest::addColumn<bool>("telnet");
    QTest::newRow("tcp") << false;
    QTest::newRow("rfc2217") << true;
}

// The blink program holds 0xFF bytes, both in the image and in the erased
// chip the read brings back: Telnet must carry them untouched.
void TestCliNetwork::programVerifyRead()
{
    QFETCH(bool, telnet);
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    const QString state = rig.path("chip.json");
    const QString readBack = rig.path("back.hex");
    {
        NetworkWriter writer({"--instant", "--device", "AT90S8515", "--state", state});
        QVERIFY2(writer.server.started(), qPrintable(writer.server.diagnostics()));
        const QString address = telnet ? writer.server.telnetAddress() : writer.server.rawAddress();

        const CliRun program = rig.run({"program", code, "--port", address, "--device", "AT90S8515", "--json"});
        QVERIFY2(program.exitCode == 0, program.describe());
        QCOMPARE(program.json().value("port").toString(), address);
        const CliRun verify = rig.run({"verify", code, "--port", address, "--device", "AT90S8515"});
        QVERIFY2(verify.exitCode == 0, verify.describe());
        const CliRun read = rig.run({"read", readBack, "--port", address, "--device", "AT90S8515"});
        QVERIFY2(read.exitCode == 0, read.describe());
    }
    // The chip as the writer handed it back when it ended.
    const ChipState chip = readChipState(state);
    QCOMPARE(chip.flash, flashImageOf(code, kWords8515));
    QCOMPARE(flashImageOf(readBack, kWords8515), chip.flash);
    QCOMPARE(eepromImageOf(rig.path("back.eep"), 512), chip.eeprom);
}

// The window's way: a COM number the settings bind to the server.
void TestCliNetwork::comNumberBoundToAServer()
{
    CliRig rig;
    NetworkWriter writer({"--instant", "--device", "AT90S8515"});
    QVERIFY2(writer.server.started(), qPrintable(writer.server.diagnostics()));
    QDir().mkpath(QFileInfo(rig.desktopSettingsFile()).path());
    QFile settings(rig.desktopSettingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Ports]\nCOM5=" + writer.server.telnetAddress().toUtf8() + "\n");
    settings.close();

    const CliRun detect = rig.run({"detect", "--port", "COM5", "--device", "auto", "--json"});
    QVERIFY2(detect.exitCode == 0, detect.describe());
    QCOMPARE(detect.json().value("device").toString(), QStringLiteral("AT90S8515"));
}

void TestCliNetwork::serverKilledMidProgram_data()
{
    programVerifyRead_data();
}

// The line goes away under a running Program: a communication failure
// naming the address, never a success and never a claim that the writer
// left programming mode.
void TestCliNetwork::serverKilledMidProgram()
{
    QFETCH(bool, telnet);
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    NetworkWriter writer({"--device", "AT90S8515"});
    QVERIFY2(writer.server.started(), qPrintable(writer.server.diagnostics()));
    const QString address = telnet ? writer.server.telnetAddress() : writer.server.rawAddress();

    QProcess cli;
    rig.start(cli, {"program", code, "--port", address, "--device", "AT90S8515", "--json"});
    QElapsedTimer timer;
    timer.start();
    QByteArray err;
    // Programming has begun once the erase is through.
    while (!err.contains("Chip Erase") && !err.contains("Program") && timer.elapsed() < 20000) {
        cli.waitForReadyRead(100);
        err += cli.readAllStandardError();
    }
    QTest::qWait(300);
    writer.server.kill();
    QElapsedTimer ending;
    ending.start();
    const CliRun run = CliRig::finish(cli, 30000);
    QVERIFY2(run.exitCode == 6, run.describe());
    QCOMPARE(run.json().value("result").toString(), QStringLiteral("communication-failure"));
    // The reason it ended names the line that went away.
    const QString error = run.json().value("error").toString();
    QVERIFY2(error.startsWith(address + QStringLiteral(": ")), qPrintable(error));
    QVERIFY2(ending.elapsed() < 10000, qPrintable(QString::number(ending.elapsed())));
    const QString text = QString::fromUtf8(err) + run.errText();
    QVERIFY2(!text.contains(QStringLiteral("プログラミングモードを抜けました")), qPrintable(text));
    QVERIFY2(run.errText().contains(error.section(QLatin1Char('\n'), 0, 0)), qPrintable(text));
    // A closed connection is a lost line told in our words, never Qt's warning about a closed device.
    QVERIFY2(!text.contains(QStringLiteral("QIODevice")) && !text.contains(QStringLiteral("QAbstractSocket")),
             qPrintable(text));
}

// Nothing listening is a port that cannot be opened: a few seconds at most,
// exit status 8, the address in the reason.
void TestCliNetwork::nothingListening()
{
    CliRig rig;
    const QString address = QStringLiteral("rfc2217://127.0.0.1:%1").arg(freeLoopbackPort());
    QElapsedTimer timer;
    timer.start();
    const CliRun run = rig.run({"detect", "--port", address, "--device", "AT90S8515"});
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY2(run.exitCode == 8, run.describe());
    QVERIFY2(run.errText().contains(address + QStringLiteral(": ")), run.describe());
}

QTEST_GUILESS_MAIN(TestCliNetwork)
#include "tst_clinetwork.moc"
