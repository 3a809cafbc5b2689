// SPDX-License-Identifier: MIT
#include "sim/chip.h"
#include "sim/chipstatefile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

using namespace zentrik;

namespace {

// Runs the built zentrik-sim as a separate process and talks to it over the pseudo-terminal it
// names on its standard output. A small class starts the program, opens that terminal in raw mode,
// exchanges commands for replies and ends the run with SIGTERM; runs that stop by themselves are
// collected whole with exit code and output. The cases cover repeated sessions, the state file,
// the control pipe, hang-up, timing, the avrdude client and the texts for help and refusal. State
// files are read back after the process has ended, because the tests look for what it saved on
// exit.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// A run of zentrik-sim that ends by itself (help, a refused command line).
struct Ended
{
    // Stays -1 when the program did not finish in time, which matches none of the exit codes
    // expected by the tests.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Ended runToEnd(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZENTRIK_SIM_PATH), arguments);
    // A program that serves instead of ending would hang the test, so the wait stops after ten
    // seconds. The QProcess destructor then kills the program.
    if (!process.waitForFinished(10000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// zentrik-sim running in the background, and the terminal it serves.
class Sim
{
public:
    // A failed check returns from the test at once, so this is what ends the simulator on that
    // path. After a successful stop() the process is no longer running and only the terminal is
    // closed.
    ~Sim()
    {
        closeTerminal();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Returns once the simulator has printed its first line, which is the terminal's path. Nothing
    // can be opened before that.
    bool start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(ZENTRIK_SIM_PATH), arguments);
        if (!m_process.waitForStarted())
            return false;
        // Output may arrive in pieces, so the loop waits for a whole line; a partial one would
        // give a cut-off path. The wait also fails when the process ends early, and start() then
        // returns false.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        // trimmed() takes off the line end, which would otherwise become part of the file name.
        m_path = QString::fromLocal8Bit(m_process.readLine().trimmed());
        return !m_path.isEmpty();
    }

    QString path() const { return m_path; }
    QProcess &process() { return m_process; }

    // Opens the simulator's own path, or another such as the link when one is given. The
    // descriptor is overwritten, so close an open terminal before calling this again.
    bool openTerminal(const QString &path = {})
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        m_fd = ::open(QFile::encodeName(path.isEmpty() ? m_path : path).constData(), O_RDWR | O_NOCTTY);
        // Raw mode is essential: by default a terminal echoes, holds input back until a line end
        // and turns a received carriage return into a newline, so the "\r" replies would not
        // arrive as sent.
        termios settings;
        if (m_fd < 0 || ::tcgetattr(m_fd, &settings) != 0)
            return false;
        ::cfmakeraw(&settings);
        ::cfsetspeed(&settings, B19200);
        return ::tcsetattr(m_fd, TCSANOW, &settings) == 0;
    }

    void closeTerminal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Resetting to -1 makes a second call harmless. Without it the destructor could close a
        // descriptor number that has since been given to something else.
        m_fd = -1;
    }

    // Writes the command and collects `count` reply bytes; fewer when the
    // line stays quiet for `timeoutMs` or breaks.
    QByteArray ask(const QByteArray &command, int count, int timeoutMs = 3000)
    {
        // A command written only in part gives an empty reply, so the caller's comparison fails.
        if (::write(m_fd, command.constData(), size_t(command.size())) != command.size())
            return {};
        QByteArray reply;
        while (reply.size() < count) {
            pollfd terminal = {m_fd, POLLIN, 0};
            // The timeout starts afresh with each wait, so a reply that trickles in may take
            // longer than timeoutMs in total.
            if (::poll(&terminal, 1, timeoutMs) != 1)
                break;
            char buffer[64];
            // Takes up to 64 bytes whatever count is, so surplus bytes that arrive along with the
            // reply are returned too and make an exact comparison fail.
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            // Zero or an error means the other end has closed; what came before is still returned.
            if (got <= 0)
                break;
            reply.append(buffer, got);
        }
        return reply;
    }

    // Asks the simulator to end and is true only if it does so in order. A process killed by the
    // signal itself would report a crash exit, so this also proves that SIGTERM is handled.
    bool stop()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    QString m_path;
    int m_fd = -1;
};

}

class SimExecutableTest : public QObject
{
    Q_OBJECT

private slots:
    void servesAcrossReopensAndSavesOnExit()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("chip.json"));
        const QString link = dir.filePath(QStringLiteral("writer"));
        Sim sim;
        // The link gives the terminal a fixed name, whereas the number under /dev/pts differs from
        // run to run.
        QVERIFY(sim.start({"--device", "AT90S2313", "--instant", "--state", state, "--link", link}));
        QVERIFY(sim.path().startsWith(QLatin1String("/dev/pts/")));
        QCOMPARE(QFileInfo(link).symLinkTarget(), sim.path());

        // Closing the terminal must not end the simulator: each round opens the link again and
        // expects full answers.
        for (int session = 0; session < 3; ++session) {
            QVERIFY(sim.openTerminal(link));
            QCOMPARE(sim.ask("S", 7), QByteArray("AVR ISP"));
            QCOMPARE(sim.ask("V", 2), QByteArray("39"));
            QCOMPARE(sim.ask(bytes({'T', 0x21, 0x00}), 1), QByteArray("\r"));
            // The signature comes last byte first: 1E 91 01 of the AT90S2313 is sent as 01 91 1E.
            QCOMPARE(sim.ask("s", 3), bytes({0x01, 0x91, 0x1E}));
            // The round number is the word address, so the three sessions fill words 0, 1 and 2.
            QCOMPARE(sim.ask(bytes({'A', 0x00, session}), 1), QByteArray("\r"));
            QCOMPARE(sim.ask(bytes({'c', 0x34}), 1), QByteArray("\r"));
            QCOMPARE(sim.ask(bytes({'C', 0x12}), 1), QByteArray("\r"));
            sim.closeTerminal();
        }
        QVERIFY(sim.stop());
        // exists() follows a link and is false for one whose target is gone, so isSymLink() is
        // needed to notice a link left behind.
        QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
        const std::optional<Chip> chip = ChipStateFile::load(state);
        QVERIFY(chip);
        // Low byte 0x34 and high byte 0x12 make 0x1234 in each round; word 3 was not written and
        // stays erased.
        QCOMPARE(chip->flash().mid(0, 4), (QList<std::uint16_t>{0x1234, 0x1234, 0x1234, 0xFFFF}));
    }

    // The host's own port class, opened and closed as writer detection does.
    void serialPortSessionsComeAndGo()
    {
        Sim sim;
        QVERIFY(sim.start({"--instant"}));
        for (int session = 0; session < 3; ++session) {
            QSerialPort port(sim.path());
            port.setBaudRate(QSerialPort::Baud19200);
            port.setDataBits(QSerialPort::Data8);
            port.setParity(QSerialPort::NoParity);
            port.setStopBits(QSerialPort::OneStop);
            port.setFlowControl(QSerialPort::NoFlowControl);
            QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
            port.clear(QSerialPort::Input);
            port.write("S");
            QByteArray reply;
            // The reply may come in parts, and no event loop runs here, so waitForReadyRead() does
            // the reading until seven bytes are in or three seconds pass without data.
            while (reply.size() < 7 && port.waitForReadyRead(3000))
                reply += port.readAll();
            QCOMPARE(reply, QByteArray("AVR ISP"));
            port.close();
        }
    }

    void startsFromTheStateFile()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("chip.json"));
        Chip stored(ChipModels::find(QStringLiteral("AT90S8515")));
        stored.writeEeprom(3, 0x77);
        QVERIFY(ChipStateFile::save(state, stored));
        Sim sim;
        // No --device is given, so the model has to come from the file: the signature asked for
        // below belongs to the AT90S8515 and not to the default AT90S2313.
        QVERIFY(sim.start({"--instant", "--state", state}));
        QVERIFY(sim.openTerminal());
        QCOMPARE(sim.ask("s", 3), bytes({0x01, 0x93, 0x1E}));
        // 13 is the carriage return that answers the address command; 0x77 is the stored EEPROM
        // byte.
        QCOMPARE(sim.ask(bytes({'A', 0, 3, 'd'}), 2), bytes({13, 0x77}));
    }

    // A file it cannot use stops it at start, and stays as it was: it may be someone's.
    void leavesFilesItCannotUseAlone_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        // The exit code tells the two apart: 2 for the state file, 1 for the control path.
        QTest::newRow("a state file it cannot read") << "--state" << 2;
        QTest::newRow("a control path that is no pipe") << "--control" << 1;
    }

    void leavesFilesItCannotUseAlone()
    {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("someones.file"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a chip");
        // Closing flushes the text to disk, so the simulator meets the full content, and lets the
        // same object be opened for reading later.
        file.close();
        QProcess process;
        process.start(QStringLiteral(ZENTRIK_SIM_PATH), {"--instant", option, path});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), exitCode);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a chip"));
    }

    // A bench's hand at the socket, through the control pipe while the writer serves.
    void socketControlSwapsTheChip()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("chip.json"));
        const QString control = dir.filePath(QStringLiteral("socket"));
        Sim sim;
        QVERIFY(sim.start({"--device", "AT90S8515", "--instant", "--state", state, "--control", control}));
        QVERIFY(sim.openTerminal());
        QCOMPARE(sim.ask("s", 3), bytes({0x01, 0x93, 0x1E}));
        // Opening a pipe for writing waits until someone has it open for reading. The file closes
        // as the lambda returns, which sends the buffered lines off.
        const auto tell = [&](const QByteArray &lines) {
            QFile pipe(control);
            return pipe.open(QIODevice::WriteOnly) && pipe.write(lines) == lines.size();
        };
        // Pipe and terminal are separate channels, so a reply sent just after a control line may
        // still describe the old chip. The question is repeated until the signature fits or ten
        // seconds are over.
        const auto signatureBecomes = [&](const QByteArray &signature) {
            return QTest::qWaitFor([&] { return sim.ask("s", 3) == signature; }, 10000);
        };
        QVERIFY(tell("out\n"));
        // An empty socket answers with FF in all three places.
        QVERIFY(signatureBecomes(bytes({0xFF, 0xFF, 0xFF})));
        // A line that makes no sense is said and changes nothing; the next one works.
        QVERIFY(tell("shake\nin AT90S2313\n"));
        QVERIFY(signatureBecomes(bytes({0x01, 0x91, 0x1E})));
        QVERIFY(sim.stop());
        QVERIFY(sim.process().readAllStandardError().contains("shake"));
        QVERIFY(!QFileInfo::exists(control));
        const std::optional<Chip> chip = ChipStateFile::load(state);
        QVERIFY(chip && chip->present());
        // The saved file holds the chip put in last, not the AT90S8515 named at the start.
        QCOMPARE(QString::fromLatin1(chip->model()->name), QStringLiteral("AT90S2313"));
    }

    void hangUpClosesTheTerminal()
    {
        Sim sim;
        QVERIFY(sim.start({"--instant", "--hang-up-after", "2"}));
        QVERIFY(sim.openTerminal());
        QCOMPARE(sim.ask("P", 1), QByteArray("\r"));
        QCOMPARE(sim.ask("v", 2), QByteArray("10"));
        // The two commands before this used up the allowance, so no reply is due. The shorter
        // timeout saves waiting the full three seconds for silence.
        QCOMPARE(sim.ask("S", 7, 1000), QByteArray());
        // After hanging up the simulator ends by itself with code 0; stop() is not called.
        QVERIFY(sim.process().waitForFinished(10000));
        QCOMPARE(sim.process().exitCode(), 0);
    }

    // Emulated wire time: one byte each way per exchange, 10 bits each.
    void repliesTakeTheWireTime()
    {
        Sim sim;
        // No --instant here, since it would switch off the wire time being measured.
        QVERIFY(sim.start({}));
        QVERIFY(sim.openTerminal());
        constexpr int kExchanges = 200;
        // 200 exchanges of 2 bytes at 10 bits are 4000 bits, about 0.208 s at 19200 baud. The
        // check below asks for more than nine tenths of that, about 0.188 s.
        const double bound = kExchanges * 2 * 10 / 19200.0;
        // A steady clock, because a correction of the system time during the run would spoil the
        // measurement.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kExchanges; ++i)
            QCOMPARE(sim.ask("x", 1), QByteArray("\r"));
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Only the lower bound: a loaded machine may take any time longer, but
        // a reply sooner than its bytes could cross the wire is a fault.
        QVERIFY2(elapsed > 0.9 * bound,
                 qPrintable(QStringLiteral("%1 s for a wire time of %2 s").arg(elapsed).arg(bound)));
    }

    void avr910ClientProgramsAndVerifies()
    {
        const QString avrdude = QStandardPaths::findExecutable(QStringLiteral("avrdude"));
        if (avrdude.isEmpty())
            QSKIP("avrdude is not installed");
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("chip.json"));
        const QString fixtures = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/");
        Sim sim;
        QVERIFY(sim.start({"--device", "AT90S2313", "--instant", "--state", state}));
        QProcess client;
        // Both output streams go into one log, so the searches below need not know which one
        // avrdude writes to.
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(avrdude, {"-c", "avr910", "-p", "2313", "-P", sim.path(), "-b", "19200", "-e", "-U",
                               "flash:w:" + fixtures + "blink-at90s2313.hex:i", "-U",
                               "eeprom:w:" + fixtures + "blink-at90s2313.eep:i"});
        QVERIFY(client.waitForFinished(60000));
        const QByteArray log = client.readAll();
        QVERIFY2(client.exitCode() == 0, log.constData());
        QVERIFY(log.contains("bytes of flash verified"));
        QVERIFY(log.contains("bytes of eeprom verified"));
        QVERIFY(sim.stop());

        // The saved chip is compared with the fixtures directly, so the result does not rest on
        // avrdude's own verification alone.
        const std::optional<Chip> chip = ChipStateFile::load(state);
        QVERIFY(chip);
        QFile code(fixtures + "blink-at90s2313.bin");
        QFile data(fixtures + "blink-at90s2313.eep.bin");
        QVERIFY(code.open(QIODevice::ReadOnly) && data.open(QIODevice::ReadOnly));
        const QByteArray program = code.readAll();
        // The binary holds the low byte first: bytes 0F C0 make the word 0xC00F. Testing i + 1
        // keeps the second access in range, and the casts to an unsigned byte stop values from
        // 0x80 up from being sign-extended.
        for (qsizetype i = 0; i + 1 < program.size(); i += 2)
            QCOMPARE(chip->flash().at(i / 2),
                     std::uint16_t(std::uint8_t(program.at(i + 1)) << 8 | std::uint8_t(program.at(i))));
        const QByteArray eeprom = data.readAll();
        for (qsizetype i = 0; i < eeprom.size(); ++i)
            QCOMPARE(chip->eeprom().at(i), std::uint8_t(eeprom.at(i)));
    }

    void helpDocumentsTheOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("Japanese") << QStringList{"--help"} << QByteArray("擬似端末");
        QTest::newRow("English") << QStringList{"--help", "--language", "en"} << QByteArray("pseudo-terminal");
        // Not a writer that serves until killed: the same page.
        QTest::newRow("help-all") << QStringList{"--help-all"} << QByteArray("擬似端末");
    }

    void helpDocumentsTheOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, said);
        const Ended run = runToEnd(arguments);
        QCOMPARE(run.exitCode, 0);
        const QByteArray &help = run.out;
        QVERIFY(help.contains("--hang-up-after"));
        QVERIFY(help.contains("--control"));
        QVERIFY2(help.contains(said), help.constData());
    }

    void refusalInEitherLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");  // the line on stderr
        // The expected text breaks off at the bracket because the list of known devices follows;
        // only the start of the message is compared.
        QTest::newRow("Japanese") << QStringList{"--device", "ATmega8"}
                                  << QString::fromUtf8("zentrik-sim: デバイスがわかりません: ATmega8 (使えるのは ");
        QTest::newRow("English") << QStringList{"--device", "ATmega8", "--language", "en"}
                                 << QStringLiteral("zentrik-sim: Unknown device: ATmega8 (known: ");
        // Told in the language named before the mistake or after it.
        QTest::newRow("English, named first")
            << QStringList{"--language", "en", "stray"} << QStringLiteral("zentrik-sim: Unexpected argument: stray");
    }

    // A refused command line is told in the language asked for, like the help.
    void refusalInEitherLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const Ended run = runToEnd(arguments);
        QCOMPARE(run.exitCode, 2);
        // Standard output is where a caller looks for the terminal's path, so a refusal must leave
        // nothing there that could be taken for one.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).startsWith(said), run.err.constData());
    }
};

QTEST_GUILESS_MAIN(SimExecutableTest)
#include "tst_simexecutable.moc"
