// SPDX-License-Identifier: MIT
#include "core/clock.h"
#include "core/settingsstore.h"
#include "link/directwrite.h"
#include "link/programmerlink.h"
#include "link/serialport.h"
#include "link/writerdetection.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/simprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace zentrik;
using namespace zentrik::test;

namespace {

const QString kSim = QStringLiteral(ZENTRIK_SIM_PATH);

#ifdef Q_OS_UNIX
// A pseudo-terminal whose other end the test holds: the master's descriptor
// (ptsname names the port's device), or -1.
int openTerminalPair()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
        return master;
    if (master >= 0)
        ::close(master);
    return -1;
}
#endif

}

// SerialPort's own duties, on zentrik-sim's pseudo-terminal: finding the
// device for a COM number, explaining a failed open, and dropping a line
// that hung up.
class SerialPortTest : public QObject
{
    Q_OBJECT

private slots:
    void missingDeviceExplainsItself()
    {
        SerialPort port(QStringLiteral("/dev/zentrik-no-such-port"));
        port.configure(PortChoice::com(1));
        QVERIFY(!port.open());
        QVERIFY(!port.isOpen());
        QVERIFY(port.hasError());
        QVERIFY2(port.errorString().startsWith(QStringLiteral("/dev/zentrik-no-such-port: ")),
                 qPrintable(port.errorString()));
    }

    // The usual reason on Linux gets a hint of its own. Root may open
    // anything, so this runs only for other users.
    void permissionDeniedGetsTheDialoutHint()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            QSKIP("root may open every device");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ttyLocked"));
        QFile device(path);
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.close();
        QVERIFY(device.setPermissions(QFileDevice::Permissions()));
        SerialPort port(path);
        port.configure(PortChoice::com(1));
        QVERIFY(!port.open());
        QCOMPARE(port.errorString(),
                 path
                     + QStringLiteral(
                         " を開く権限がありません。ユーザーを dialout グループに加えてから、ログインし直してください。"));
    }

    void comNumberWithoutAPort()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        SerialPort port(PortResolver(settings, [] { return QList<SystemPort>(); }));
        port.configure(PortChoice::com(4));
        QVERIFY(port.devicePath().isEmpty());
        QVERIFY(!port.open());
        QCOMPARE(port.errorString(), QStringLiteral("COM4 にあたるシリアルポートが見つかりません。"));
    }

    // [Ports] COM1 bound to a stable link to the terminal: detection finds
    // the writer through it.
    void detectsTheWriterThroughABinding()
    {
        QTemporaryDir dir;
        const QString linkPath = dir.filePath(QStringLiteral("writer"));
        SimProcess sim(kSim, {QStringLiteral("--instant"), QStringLiteral("--link"), linkPath});
        QVERIFY2(!sim.terminalPath().isEmpty(), qPrintable(sim.diagnostics()));
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        settings.setPortBinding(1, linkPath);
        SerialPort port(PortResolver(settings, [] { return QList<SystemPort>(); }));
        SteadyClock clock;
        RecordingReporter reporter;
        ProgrammerLink link(port, clock, reporter);

        QVERIFY(detectWriter(link, reporter, 0x21, PortChoice::com(1)));
        QCOMPARE(port.devicePath(), linkPath);
        QCOMPARE(reporter.panel(StatusPanel::Writer), QStringLiteral("AVR ISP SW:3.9 HW:1.0"));
        QVERIFY(port.isOpen());
    }

    // A hang-up arrives as a read error with the port still open: the port
    // closes, and commands fail at once instead of after their time-out.
    void hangUpClosesThePort()
    {
        SimProcess sim(kSim, {QStringLiteral("--instant"), QStringLiteral("--hang-up-after"), QStringLiteral("1")});
        QVERIFY2(!sim.terminalPath().isEmpty(), qPrintable(sim.diagnostics()));
        SerialPort port(sim.terminalPath());
        SteadyClock clock;
        RecordingReporter reporter;
        ProgrammerLink link(port, clock, reporter);
        port.configure(PortChoice::com(1));
        QVERIFY(port.open());
        QElapsedTimer timer;
        timer.start();
        // The line drops right after the reply, which the hang-up may take
        // with it.
        link.enterProgrammingMode();
        QVERIFY(sim.waitForExit(5000));
        QCOMPARE(link.leaveProgrammingMode(), Outcome::TimedOut);
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(reporter.panel(StatusPanel::Messages), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L"));
        QVERIFY(!port.isOpen());
        QVERIFY(port.hasError());
    }

    // A line that stops taking bytes (nobody reads the other end): the
    // bytes up to there arrive whole and in order, then a write fails and
    // the port closes with the reason, as for a hang-up.
    void lineThatStopsTakingBytesFailsTheWrite()
    {
#ifdef Q_OS_UNIX
        const int master = openTerminalPair();
        QVERIFY(master >= 0);
        SerialPort port(QString::fromLocal8Bit(::ptsname(master)));
        port.configure(PortChoice::com(1));
        QVERIFY2(port.open(), qPrintable(port.errorString()));
        QByteArray sent;
        bool refused = false;
        for (int chunk = 0; chunk < 65536 && !refused; ++chunk) {
            QByteArray bytes(3, Qt::Uninitialized);
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((chunk * 3 + i) % 251);
            refused = !port.write(bytes);
            sent += bytes;
        }
        QByteArray received;
        char buffer[4096];
        for (ssize_t count; (count = ::read(master, buffer, sizeof buffer)) > 0;)
            received.append(buffer, count);
        ::close(master);
        QVERIFY(refused);
        QVERIFY(!port.isOpen());
        QVERIFY(port.hasError());
        QVERIFY(!received.isEmpty());
        QVERIFY(sent.startsWith(received));
#else
        QSKIP("pseudo-terminals are a Unix device");
#endif
    }

    // QSerialPort keeps what the driver did not take and writes it on a
    // later pass of the event loop. A write straight to the driver meanwhile
    // would overtake those bytes: the writer would get a command's tail
    // before its head.
    void directWriteQueuesBehindHeldBytes()
    {
#ifdef Q_OS_UNIX
        const int master = openTerminalPair();
        QVERIFY(master >= 0);
        QSerialPort serial(QString::fromLocal8Bit(::ptsname(master)));
        QVERIFY2(serial.open(QIODevice::ReadWrite), qPrintable(serial.errorString()));
        // Written into QSerialPort's buffer only: no event loop has run yet.
        QCOMPARE(serial.write("held"), qint64(4));
        QCOMPARE(serial.bytesToWrite(), qint64(4));

        const qint64 direct = writeDirectly(serial, "next");
        serial.write(QByteArray("next").mid(direct));
        QVERIFY(serial.flush());

        QByteArray received;
        char buffer[64];
        for (int tries = 0; received.size() < 8 && tries < 100; ++tries) {
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count > 0)
                received.append(buffer, count);
            else
                QTest::qWait(10);
        }
        ::close(master);
        QCOMPARE(received, QByteArray("heldnext"));
#else
        QSKIP("pseudo-terminals are a Unix device");
#endif
    }
};

QTEST_GUILESS_MAIN(SerialPortTest)
#include "tst_serialport.moc"
