// SPDX-License-Identifier: MIT
#include "sim/chipstatefile.h"
#include "sim/virtualwriter.h"
#include "tests/sim/writerdialog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::bytes;
using zentrik::test::WriterDialog;

namespace {

// Checks that a chip's contents survive being saved to a JSON file and loaded again, and that a
// file which cannot be used is refused with an error text. Each case works on a path inside its
// own temporary folder. Chips are filled either through a writer's command dialog or directly,
// then saved, loaded and compared. Two helpers go round the code under test: one parses the saved
// file as plain JSON, the other puts chosen text in its place before a load.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// QVERIFY here returns from this helper alone; the calling test records the failure but runs on.
// The file is closed as the helper returns, so the text is on disk before the caller loads it.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}

class ChipStateFileTest : public QObject
{
    Q_OBJECT

private slots:
    // What one run programs, the next run reads back through the writer.
    void programmedChipSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chip.json"));
        SimOptions options;
        options.device = QStringLiteral("AT90S4433");
        {
            // The first writer lives in its own block, so the file is the only thing that carries
            // data over to the second one.
            VirtualWriter writer(options);
            WriterDialog dialog(writer);
            // A sets the address, c and C give the low and high byte of a flash word, and D an
            // EEPROM byte. Flash word 0x07FF becomes 0x1234 and EEPROM byte 0x00FF becomes 0x5A,
            // which are the last cells of an AT90S4433.
            dialog.ask(bytes({'A', 0x07, 0xFF, 'c', 0x34, 'C', 0x12, 'A', 0x00, 0xFF, 'D', 0x5A}));
            dialog.ask(bytes({'f', 0xA2, 'l', 0xFD}));
            QVERIFY(ChipStateFile::save(path, writer.chip()));
        }
        const std::optional<Chip> stored = ChipStateFile::load(path);
        QVERIFY(stored);
        VirtualWriter writer(options);
        // The loaded chip must be in the writer before the first question, or the answers would
        // come from the chip the options made.
        writer.chip() = *stored;
        WriterDialog dialog(writer);
        // The first reply byte answers the A command, so mid(1) leaves the data alone; R sends the
        // high byte first.
        QCOMPARE(dialog.ask(bytes({'A', 0x07, 0xFF, 'R'})).mid(1), bytes({0x12, 0x34}));
        QCOMPARE(dialog.ask(bytes({'A', 0x00, 0xFF, 'd'})).mid(1), bytes({0x5A}));
        QCOMPARE(dialog.ask("r"), bytes({0xA2}));
        QCOMPARE(dialog.ask("F"), bytes({0xFD}));
    }

    void fileIsPlainToReadAndChange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chip.json"));
        Chip chip(ChipModels::find(QStringLiteral("AT90S2313")));
        chip.programFlashByte(1, true, 0xC0);
        chip.programFlashByte(1, false, 0x0F);
        QVERIFY(ChipStateFile::save(path, chip));
        QJsonObject object = readJson(path);
        QCOMPARE(object.value(QStringLiteral("device")).toString(), QStringLiteral("AT90S2313"));
        const QString flash = object.value(QStringLiteral("flash")).toString();
        // 1024 words at four hex digits each.
        QCOMPARE(flash.size(), 1024 * 4);
        // Word 0 is still erased, FFFF; word 1 follows as C00F, high byte first.
        QCOMPARE(flash.left(8), QStringLiteral("FFFFC00F"));
        QCOMPARE(object.value(QStringLiteral("eeprom")).toString().size(), 128 * 2);
        QCOMPARE(object.value(QStringLiteral("lockBits")).toString(), QStringLiteral("FF"));

        // A test tampers: a locked chip with a short flash image.
        object.insert(QStringLiteral("flash"), QStringLiteral("1234abcd"));
        object.insert(QStringLiteral("lockBits"), QStringLiteral("F9"));
        writeText(path, QJsonDocument(object).toJson());
        const std::optional<Chip> tampered = ChipStateFile::load(path);
        QVERIFY(tampered);
        // Eight digits make two words, and lower-case hex is accepted.
        QCOMPARE(tampered->flash().at(0), 0x1234);
        QCOMPARE(tampered->flash().at(1), 0xABCD);
        // Words past the end of a short image load as erased.
        QCOMPARE(tampered->flash().at(2), 0xFFFF);
        QVERIFY(tampered->readProtected());
    }

    void emptySocketRoundTrips()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chip.json"));
        QVERIFY(ChipStateFile::save(path, Chip()));
        const std::optional<Chip> stored = ChipStateFile::load(path);
        // An empty socket is a successful load of a chip that is not present, unlike a failed
        // load, which gives no chip at all.
        QVERIFY(stored);
        QVERIFY(!stored->present());
    }

    void unusableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("flash=FFFF");
        QTest::newRow("unknown device") << QByteArray(R"({"device": "ATmega8"})");
        QTest::newRow("odd hex") << QByteArray(R"({"device": "AT90S2313", "flash": "FFF"})");
        QTest::newRow("not hex") << QByteArray(R"({"device": "AT90S2313", "eeprom": "ZZ"})");
        // Valid hex, but one byte too many for the lock bits.
        QTest::newRow("two lock bytes") << QByteArray(R"({"device": "AT90S2313", "lockBits": "F9F9"})");
    }

    void unusableFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chip.json"));
        writeText(path, content);
        QString error;
        QVERIFY(!ChipStateFile::load(path, &error));
        QVERIFY(!error.isEmpty());
    }

    void missingFileIsAnError()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!ChipStateFile::load(dir.filePath(QStringLiteral("none.json")), &error));
        QVERIFY(!error.isEmpty());
    }

    void saveIntoAMissingFolderFails()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!ChipStateFile::save(dir.filePath(QStringLiteral("no/such/chip.json")), Chip(), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ChipStateFileTest)
#include "tst_chipstatefile.moc"
