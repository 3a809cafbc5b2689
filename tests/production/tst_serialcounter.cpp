// SPDX-License-Identifier: MIT
// The serial counter: numbers in order, refusals that leave the file as it
// was, and never one number twice, with threads, with other processes, and
// after another process was killed in the middle of its reservations.
#include "production/serialcounter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <thread>
#include <vector>

using namespace zentrik;

namespace {

// Drives SerialCounter on files in temporary folders and checks the numbers it hands out against
// the text left in the file. Single-threaded tests cover order, refusals and the upper limit. The
// rest let threads, client processes and a killed client use one file together, then look for a
// number given twice. What links the users of a counter is only the file's path, as each has its
// own object. This value is the largest 64-bit number, for tests in which the limit should play no
// part.
constexpr std::uint64_t kNoLimit = ~0ull;

// A file that cannot be opened reads as empty, so a comparison with expected contents then fails.
QByteArray contents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The file is closed on return, so the bytes are on hand for a counter that opens the same path
// next.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Skips the empty piece after the last newline, which would otherwise be converted to 0 and
// counted as a number.
QList<std::uint64_t> numbersPrinted(const QByteArray &output)
{
    QList<std::uint64_t> numbers;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.isEmpty())
            numbers << line.toULongLong();
    }
    return numbers;
}

}

class SerialCounterTest : public QObject
{
    Q_OBJECT

private slots:
    void numbersInTurn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blink.counter"));
        SerialCounter counter(path, 1000, 5, kNoLimit);
        // Peeking must not use the number up: the reservation that follows still gets 1000.
        QCOMPARE(counter.peek().number, std::optional<std::uint64_t>(1000));
        QCOMPARE(counter.reserve().number, std::optional<std::uint64_t>(1000));
        QCOMPARE(counter.reserve().number, std::optional<std::uint64_t>(1005));
        // The file holds the next number to give, not the last one given: 1000 and 1005 are taken,
        // so it reads 1010.
        QCOMPARE(contents(path), QByteArray("1010\n"));
        // The file, not the start, says where the next run goes on.
        QCOMPARE(SerialCounter(path, 1000, 5, kNoLimit).reserve().number, std::optional<std::uint64_t>(1010));
        // Only the counter file is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("blink.counter")});
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("held");  // the counter file before
        QTest::addColumn<qulonglong>("largest");
        QTest::addColumn<QString>("fault");
        QTest::newRow("not a number") << QByteArray("12a\n") << qulonglong(kNoLimit) << "番号ではありません";
        QTest::newRow("negative") << QByteArray("-3\n") << qulonglong(kNoLimit) << "番号ではありません";
        // This one is a well-formed number, but the largest allowed is 255, so it is refused for
        // its size and with another reason.
        QTest::newRow("past the bytes") << QByteArray("256\n") << 255ull << "収まりません";
    }

    void refusals()
    {
        QFETCH(QByteArray, held);
        QFETCH(qulonglong, largest);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c"));
        write(path, held);
        const SerialCounter::Reservation reservation = SerialCounter(path, 0, 1, largest).reserve();
        QVERIFY(!reservation.number);
        QVERIFY2(reservation.error.contains(fault), qPrintable(reservation.error));
        QVERIFY(reservation.error.contains(QDir::toNativeSeparators(path)));
        // The file must be byte for byte as before, so a refused counter can still be inspected or
        // mended by hand.
        QCOMPARE(contents(path), held);
    }

    void aFolderThatIsNotThere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/c"));
        const SerialCounter::Reservation reservation = SerialCounter(path, 0, 1, kNoLimit).reserve();
        QVERIFY(!reservation.number);
        QVERIFY2(reservation.error.contains(QDir::toNativeSeparators(path)), qPrintable(reservation.error));
    }

    // The last number that fits is handed out; the one after it is refused.
    void theLastNumberThatFits()
    {
        QTemporaryDir dir;
        SerialCounter counter(dir.filePath(QStringLiteral("c")), 254, 1, 255);
        QCOMPARE(counter.reserve().number, std::optional<std::uint64_t>(254));
        QCOMPARE(counter.reserve().number, std::optional<std::uint64_t>(255));
        QVERIFY(!counter.reserve().number);
    }

    // Writers in one process, each with its counter object, as the boards of
    // one command line are.
    void threadsNeverShareANumber()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c"));
        constexpr int kThreads = 8;
        constexpr int kEach = 40;
        // Sized before any thread starts, so the outer vector never moves, and each thread appends
        // to its own inner vector. No lock is needed for the results.
        std::vector<std::vector<std::uint64_t>> taken(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                SerialCounter counter(path, 1, 1, kNoLimit);
                // A failed reservation is recorded as 0. The counter starts at 1, so 0 can only
                // mean a failure, which is looked for below.
                for (int i = 0; i < kEach; ++i)
                    taken[t].push_back(counter.reserve().number.value_or(0));
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QSet<std::uint64_t> all;
        for (const auto &numbers : taken)
            all.unite(QSet<std::uint64_t>(numbers.begin(), numbers.end()));
        // A number given twice would merge in the set and leave fewer than 8 x 40 = 320. The file
        // must then read 321, the next one free.
        QCOMPARE(all.size(), kThreads * kEach);
        QVERIFY(!all.contains(0));
        QCOMPARE(contents(path), QByteArray::number(kThreads * kEach + 1) + '\n');
    }

    void processesNeverShareANumber()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c"));
        constexpr int kEach = 60;
        QProcess first;
        QProcess second;
        // COUNTER_CLIENT is a string literal that the build has to define as the client's path.
        // The arguments are the counter file, the start and how many to reserve; the client's step
        // is 1, as here.
        for (QProcess *process : {&first, &second})
            process->start(QStringLiteral(COUNTER_CLIENT), {path, QStringLiteral("1"), QString::number(kEach)});
        QList<std::uint64_t> here;
        SerialCounter counter(path, 1, 1, kNoLimit);
        // Starting the clients does not wait for them to end, so this loop can compete with both
        // for the file.
        for (int i = 0; i < kEach; ++i)
            here << counter.reserve().number.value_or(0);
        QSet<std::uint64_t> all(here.begin(), here.end());
        for (QProcess *process : {&first, &second}) {
            QVERIFY(process->waitForFinished(60000));
            // The client returns 1 as soon as a reservation fails, so 0 means that all 60 were
            // made.
            QCOMPARE(process->exitCode(), 0);
            const QList<std::uint64_t> printed = numbersPrinted(process->readAllStandardOutput());
            QCOMPARE(printed.size(), kEach);
            all.unite(QSet<std::uint64_t>(printed.begin(), printed.end()));
        }
        QCOMPARE(all.size(), 3 * kEach);
        // With 180 different numbers from a start of 1, a highest of 180 means that none was
        // skipped either.
        QCOMPARE(*std::max_element(all.begin(), all.end()), std::uint64_t(3 * kEach));
    }

    // A process killed while it reserves: every number it was given is
    // behind the counter, and the file still reads.
    void killedMidwayRepeatsNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c"));
        // The rounds share one file, so each client goes on from whatever the killed one before it
        // left there.
        for (int round = 0; round < 5; ++round) {
            QProcess client;
            client.start(QStringLiteral(COUNTER_CLIENT), {path, QStringLiteral("1"), QStringLiteral("100000")});
            QVERIFY(client.waitForStarted());
            // Waits for more output in each round, over 30 bytes in the first and over 150 in the
            // fifth, so the kills fall at different points. The client flushes after every number,
            // which is what lets its output be seen while it runs.
            QVERIFY(QTest::qWaitFor([&] { return client.bytesAvailable() > 30 * (round + 1); }, 30000));
            ::kill(pid_t(client.processId()), SIGKILL);
            QVERIFY(client.waitForFinished());
            const QList<std::uint64_t> printed = numbersPrinted(client.readAllStandardOutput());
            const SerialCounter::Reservation next = SerialCounter(path, 1, 1, kNoLimit).reserve();
            QVERIFY2(next.number, qPrintable(next.error));
            // The client prints a number only after its reservation has returned, so the next one
            // must be strictly greater. A number reserved but not yet printed may be lost; the
            // test allows such gaps.
            QVERIFY(*next.number > *std::max_element(printed.begin(), printed.end()));
        }
    }
};

QTEST_GUILESS_MAIN(SerialCounterTest)
#include "tst_serialcounter.moc"
