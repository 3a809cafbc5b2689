// SPDX-License-Identifier: MIT
// Job files: a whole job read back with its paths beside the job file, and
// every refusal naming the key or the file it is about.
#include "production/jobfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

// Writes small job files into a temporary folder, reads them with readJobFile and checks either
// the Job that comes back or the fault and reason given instead. Accepted jobs are compared field
// by field, defaults included. Refused ones run as table rows through a single check: the kind of
// fault, no job, and a reason containing the expected name. The macro lets that fault kind be a
// column of the QTest tables.
Q_DECLARE_METATYPE(JobRead::Fault)

namespace {

// A folder holding the job's files, where each row's job is written.
class JobFolder
{
public:
    // Creates the files that the jobs name, so a row that expects a missing file has to use
    // another name, such as gone.hex. The last entry also creates the folder "sub", which
    // jobFileItself later passes off as a job file.
    JobFolder()
    {
        for (const char *name : {"blink.hex", "blink.eep", "blink.elf", "sub/other.eep"})
            touch(QString::fromLatin1(name));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Makes the parent folder first, because opening a file for writing does not create it. Each
    // file gets the same Intel HEX end record, blink.elf too. leastJob expects a job naming that
    // file to be accepted, so these tests rely on the reader not checking the code file's
    // contents.
    void touch(const QString &name) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(":00000001FF\r\n");
    }
    // Returns the full path, ready to pass to readJobFile. The QFile is closed, and so flushed,
    // when this method returns, which is before the caller's read begins.
    QString writeJob(const QByteArray &text) const
    {
        QFile file(path(QStringLiteral("blink.zjob")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return file.fileName();
    }

private:
    // Deletes the folder and all in it when the JobFolder goes, so a test has to keep its
    // JobFolder alive until the job has been read.
    QTemporaryDir m_dir;
};

}

class JobFileTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeJob()
    {
        // The temporary folder has a new path on each run, so the expected paths are built from it
        // and not written out.
        const JobFolder folder;
        const QString path = folder.writeJob(R"({
            "device": "AT90S2313",
            "code": "blink.hex", "data": "sub/other.eep",
            "fuses": { "LockBit": "書込み & ベリファイ 禁止", "CKSEL": 3 },
            "checksum": "5a0c31f2",
            "serial": { "address": 112, "bytes": 4, "order": "big", "format": "bcd",
                        "start": 1000, "step": 2, "counter": "blink.counter" },
            "ledger": "../blink-ledger.jsonl",
            "ports": ["COM1", "/dev/ttyUSB1"], "fast": true, "locked": true })");
        const JobRead read = readJobFile(path);
        // A failed check returns from the test here, with the reader's reason printed, so the
        // dereference below is not reached without a job.
        QVERIFY2(read.ok(), qPrintable(read.error));
        const Job &job = *read.job;
        QCOMPARE(job.path, path);
        QCOMPARE(job.device, QStringLiteral("AT90S2313"));
        QCOMPARE(job.codeFile, folder.path(QStringLiteral("blink.hex")));
        QCOMPARE(job.dataFile, folder.path(QStringLiteral("sub/other.eep")));
        // Fuses come back as "name=choice" texts in key order: CKSEL is first although the job
        // lists LockBit first, and the number 3 has become text.
        QCOMPARE(job.fuses, (QStringList{QStringLiteral("CKSEL=3"), QStringLiteral("LockBit=書込み & ベリファイ 禁止")}));
        // The job gives the checksum in lower case and it comes back in upper case, so later
        // comparisons see one spelling.
        QCOMPARE(job.checksum, QStringLiteral("5A0C31F2"));
        QVERIFY(job.serial);
        QCOMPARE(job.serial->address, 112);
        QCOMPARE(job.serial->bytes, 4);
        QCOMPARE(job.serial->order, SerialRule::Order::Big);
        QCOMPARE(job.serial->format, SerialRule::Format::Bcd);
        QCOMPARE(job.serial->start, 1000u);
        QCOMPARE(job.serial->step, 2u);
        QCOMPARE(job.serial->counterPath, folder.path(QStringLiteral("blink.counter")));
        // The ledger lies one level above the job file. The expected path has its ".." resolved by
        // cleanPath, so a plain joining of folder and name would not match.
        QCOMPARE(job.ledger, QDir::cleanPath(folder.path(QStringLiteral("../blink-ledger.jsonl"))));
        QCOMPARE(job.ports, (QStringList{QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB1")}));
        // An optional, unlike locked below, so that a job which says nothing about "fast" can be
        // told from one that says false.
        QCOMPARE(job.fast, std::optional<bool>(true));
        QVERIFY(job.locked);
    }

    // Only the device and the code file are given. Whatever else a job can hold must come back
    // empty, unset or false, not as a refusal.
    void leastJob()
    {
        const JobFolder folder;
        const JobRead read = readJobFile(folder.writeJob(R"({"device": "AT90S8515", "code": "blink.elf"})"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.job->dataFile.isEmpty());
        QVERIFY(!read.job->serial);
        QVERIFY(read.job->checksum.isEmpty());
        QVERIFY(read.job->ledger.isEmpty());
        QVERIFY(read.job->ports.isEmpty());
        // Tests that the optional holds no value. A stored false would fail here.
        QVERIFY(!read.job->fast);
        QVERIFY(!read.job->locked);
    }

    // Gives just the three serial keys that the refusal rows below show to be required. The
    // counter file "c" does not exist in the folder, and the job is still expected to be accepted.
    void serialDefaults()
    {
        const JobFolder folder;
        const JobRead read = readJobFile(folder.writeJob(
            R"({"device": "AT90S2313", "code": "blink.hex", "serial": {"address": 0, "bytes": 2, "counter": "c"}})"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.job->serial->order, SerialRule::Order::Little);
        QCOMPARE(read.job->serial->format, SerialRule::Format::Binary);
        QCOMPARE(read.job->serial->start, 0u);
        QCOMPARE(read.job->serial->step, 1u);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<JobRead::Fault>("fault");
        // Keys are expected with their quotes and files without them, so a bare mention of the
        // word speed would not pass for "speed".
        QTest::addColumn<QString>("named");  // what the reason must name
        using F = JobRead::Fault;
        // Left without braces so that more keys can follow. For example, with() given "ports": []
        // yields an object with device, code and ports.
        const QByteArray base = R"("device": "AT90S2313", "code": "blink.hex")";
        const auto with = [&base](const char *more) { return "{" + base + ", " + more + "}"; };
        // Wraps the keys in a serial object and hands that to with(). The pointer from constData
        // stays valid because the temporary array lives until with() has returned.
        const auto serial = [&with](const char *keys) {
            return with((QByteArray(R"("serial": {)") + keys + "}").constData());
        };

        // When the text is not a JSON object there is no key to blame, so the fault is File and
        // the reason names the job file itself.
        QTest::newRow("not JSON") << QByteArray("{\"device\": ") << F::File << "blink.zjob";
        QTest::newRow("an array") << QByteArray("[]") << F::File << "blink.zjob";
        QTest::newRow("unknown key") << with(R"("speed": 9)") << F::Usage << "\"speed\"";
        QTest::newRow("misspelt key") << with(R"("ledgr": "l")") << F::Usage << "\"ledgr\"";
        QTest::newRow("no device") << QByteArray(R"({"code": "blink.hex"})") << F::Usage << "\"device\"";
        QTest::newRow("device auto") << QByteArray(R"({"device": "auto", "code": "blink.hex"})") << F::Usage
                                     << "\"device\"";
        QTest::newRow("device a number") << QByteArray(R"({"device": 2313, "code": "blink.hex"})") << F::Usage
                                         << "\"device\"";
        QTest::newRow("no code") << QByteArray(R"({"device": "AT90S2313"})") << F::Usage << "\"code\"";
        // blink.eep exists in the folder, so it is the kind of file that is refused, as a Usage
        // fault. The next row has a proper suffix but no such file, which is a File fault.
        QTest::newRow("code of another kind")
            << QByteArray(R"({"device": "AT90S2313", "code": "blink.eep"})") << F::Usage << "\"code\"";
        QTest::newRow("code missing") << QByteArray(R"({"device": "AT90S2313", "code": "gone.hex"})") << F::File
                                      << "gone.hex";
        QTest::newRow("data missing") << with(R"("data": "gone.eep")") << F::File << "gone.eep";
        // Both files exist and each would do by itself. Only the pairing of an ELF with a separate
        // data file is refused, and the blame goes to "data".
        QTest::newRow("data beside ELF") << QByteArray(
            R"({"device": "AT90S2313", "code": "blink.elf", "data": "blink.eep"})")
                                         << F::Usage << "\"data\"";
        QTest::newRow("fuses a list") << with(R"("fuses": ["LockBit=1"])") << F::Usage << "\"fuses\"";
        QTest::newRow("fuse choice true") << with(R"("fuses": {"LockBit": true})") << F::Usage << "\"fuses.LockBit\"";
        QTest::newRow("checksum a number") << with(R"("checksum": 12345678)") << F::Usage << "\"checksum\"";
        // One digit short of the eight in wholeJob. The next row has the right length but ends in
        // G, so length and digits are tested apart.
        QTest::newRow("checksum seven digits") << with(R"("checksum": "5A0C31F")") << F::Usage << "\"checksum\"";
        QTest::newRow("checksum not hex") << with(R"("checksum": "5A0C31FG")") << F::Usage << "\"checksum\"";
        QTest::newRow("ports a text") << with(R"("ports": "COM1")") << F::Usage << "\"ports\"";
        QTest::newRow("ports empty") << with(R"("ports": [])") << F::Usage << "\"ports\"";
        // One bad entry refuses the whole list; the good "COM1" before it is not kept.
        QTest::newRow("port a number") << with(R"("ports": ["COM1", 2])") << F::Usage << "\"ports\"";
        QTest::newRow("fast as text") << with(R"("fast": "yes")") << F::Usage << "\"fast\"";
        QTest::newRow("locked as a number") << with(R"("locked": 1)") << F::Usage << "\"locked\"";
        QTest::newRow("ledger a number") << with(R"("ledger": 1)") << F::Usage << "\"ledger\"";
        QTest::newRow("serial a number") << with(R"("serial": 1)") << F::Usage << "\"serial\"";
        // Keys inside the serial object are named with their parent, here "serial.width", so the
        // reader of the message knows where to look.
        QTest::newRow("serial unknown key")
            << serial(R"("address": 0, "bytes": 2, "counter": "c", "width": 2)") << F::Usage << "\"serial.width\"";
        QTest::newRow("serial no counter") << serial(R"("address": 0, "bytes": 2)") << F::Usage << "\"serial.counter\"";
        QTest::newRow("serial no address") << serial(R"("bytes": 2, "counter": "c")") << F::Usage << "\"serial.address\"";
        QTest::newRow("serial no bytes") << serial(R"("address": 0, "counter": "c")") << F::Usage << "\"serial.bytes\"";
        QTest::newRow("serial nine bytes")
            << serial(R"("address": 0, "bytes": 9, "counter": "c")") << F::Usage << "\"serial.bytes\"";
        QTest::newRow("serial no bytes at all")
            << serial(R"("address": 0, "bytes": 0, "counter": "c")") << F::Usage << "\"serial.bytes\"";
        QTest::newRow("serial address negative")
            << serial(R"("address": -1, "bytes": 2, "counter": "c")") << F::Usage << "\"serial.address\"";
        QTest::newRow("serial address a fraction")
            << serial(R"("address": 1.5, "bytes": 2, "counter": "c")") << F::Usage << "\"serial.address\"";
        QTest::newRow("serial address as text")
            << serial(R"("address": "112", "bytes": 2, "counter": "c")") << F::Usage << "\"serial.address\"";
        QTest::newRow("serial order sideways")
            << serial(R"("address": 0, "bytes": 2, "counter": "c", "order": "mid")") << F::Usage << "\"serial.order\"";
        QTest::newRow("serial format hex") << serial(R"("address": 0, "bytes": 2, "counter": "c", "format": "hex")")
                                           << F::Usage << "\"serial.format\"";
        // ASCII digits with an explicit little order are refused. The ascii row further down
        // leaves the order out and expects its start to be blamed, so a missing order must not be
        // refused.
        QTest::newRow("serial ascii little")
            << serial(R"("address": 0, "bytes": 4, "counter": "c", "format": "ascii", "order": "little")") << F::Usage
            << "\"serial.order\"";
        // One byte holds 0 to 255, so a start of 256 is the first that cannot be written.
        QTest::newRow("serial start past the bytes")
            << serial(R"("address": 0, "bytes": 1, "counter": "c", "start": 256)") << F::Usage << "\"serial.start\"";
        // Three ASCII bytes hold three digits, up to 999, so 1000 is one past. As a binary number
        // it would fit easily, so the limit has to follow the format.
        QTest::newRow("serial ascii start past the digits")
            << serial(R"("address": 0, "bytes": 3, "counter": "c", "format": "ascii", "start": 1000)") << F::Usage
            << "\"serial.start\"";
        QTest::newRow("serial step zero")
            << serial(R"("address": 0, "bytes": 2, "counter": "c", "step": 0)") << F::Usage << "\"serial.step\"";
        // The key is there but its text is empty, and the refusal is the same as for a missing
        // counter.
        QTest::newRow("serial counter empty")
            << serial(R"("address": 0, "bytes": 2, "counter": "")") << F::Usage << "\"serial.counter\"";
    }

    void refusals()
    {
        QFETCH(QByteArray, job);
        QFETCH(JobRead::Fault, fault);
        QFETCH(QString, named);
        const JobFolder folder;
        const JobRead read = readJobFile(folder.writeJob(job));
        QCOMPARE(read.fault, fault);
        // A refusal must leave no half-filled job behind that a caller could go on to use.
        QVERIFY(!read.job);
        QVERIFY2(read.error.contains(named), qPrintable(read.error));
    }

    void jobFileItself_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.zjob";
        // This path exists, because JobFolder made "sub" for other.eep, but it is a directory and
        // cannot be read as a job.
        QTest::newRow("a folder") << "sub";
    }

    void jobFileItself()
    {
        QFETCH(QString, name);
        const JobFolder folder;
        const JobRead read = readJobFile(folder.path(name));
        QCOMPARE(read.fault, JobRead::Fault::File);
        // The reason is expected to show the path in the platform's own form, with backslashes on
        // Windows.
        QVERIFY2(read.error.contains(QDir::toNativeSeparators(folder.path(name))), qPrintable(read.error));
    }
};

QTEST_GUILESS_MAIN(JobFileTest)
#include "tst_jobfile.moc"
