// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"
#include "sim/chipmodel.h"
#include "sim/chipstatefile.h"
#include "sim/socketchange.h"
#include "sim/virtualwriter.h"
#include "tests/sim/writerdialog.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::bytes;
using zentrik::test::WriterDialog;

namespace {

SimOptions chipOptions(const QString &device, bool protectedChip = false)
{
    SimOptions options;
    options.device = device;
    options.protectedChip = protectedChip;
    return options;
}

QByteArray address(int value)
{
    return bytes({'A', value >> 8, value & 0xFF});
}

QByteArray programWord(int wordAddress, int word)
{
    return address(wordAddress) + bytes({'c', word & 0xFF, 'C', word >> 8});
}

int readWord(WriterDialog &dialog, int wordAddress)
{
    dialog.ask(address(wordAddress));
    const QByteArray reply = dialog.ask("R");
    return std::uint8_t(reply.at(0)) << 8 | std::uint8_t(reply.at(1));
}

int readData(WriterDialog &dialog, int byteAddress)
{
    dialog.ask(address(byteAddress));
    return std::uint8_t(dialog.ask("d").at(0));
}

}

class VirtualWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void answersEveryCommand_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("reply");
        const QString chip = QStringLiteral("AT90S2313");
        const QByteArray cr("\r");
        QTest::newRow("S identifier") << chip << QByteArray() << QByteArray("S") << QByteArray("AVR ISP");
        QTest::newRow("V software version") << chip << QByteArray() << QByteArray("V") << QByteArray("39");
        QTest::newRow("v hardware version") << chip << QByteArray() << QByteArray("v") << QByteArray("10");
        QTest::newRow("p serial type") << chip << QByteArray() << QByteArray("p") << QByteArray("S");
        QTest::newRow("a auto-increment") << chip << QByteArray() << QByteArray("a") << QByteArray("Y");
        QTest::newRow("b no block mode") << chip << QByteArray() << QByteArray("b") << QByteArray("N");
        QTest::newRow("T with the host's zero") << chip << QByteArray() << bytes({'T', 0x21, 0x00}) << cr;
        QTest::newRow("T then P, AVR910 style") << chip << QByteArray() << bytes({'T', 0x20, 'P'}) << cr + cr;
        QTest::newRow("P") << chip << QByteArray() << QByteArray("P") << cr;
        QTest::newRow("L") << chip << QByteArray() << QByteArray("L") << cr;
        QTest::newRow("x LED on") << chip << QByteArray() << QByteArray("x") << cr;
        QTest::newRow("y LED off") << chip << QByteArray() << QByteArray("y") << cr;
        QTest::newRow("E exit") << chip << QByteArray() << QByteArray("E") << cr;
        QTest::newRow("A address") << chip << QByteArray() << bytes({'A', 0x01, 0x23}) << cr;
        QTest::newRow("c low byte") << chip << QByteArray() << bytes({'c', 0x34}) << cr;
        QTest::newRow("C high byte") << chip << QByteArray() << bytes({'C', 0x12}) << cr;
        QTest::newRow("R erased word") << chip << QByteArray() << QByteArray("R") << bytes({0xFF, 0xFF});
        QTest::newRow("R high byte first")
            << chip << programWord(7, 0x1234) + address(7) << QByteArray("R") << bytes({0x12, 0x34});
        QTest::newRow("D data byte") << chip << QByteArray() << bytes({'D', 0x5A}) << cr;
        QTest::newRow("d reads it back") << chip << address(5) + bytes({'D', 0x5A}) + address(5) << QByteArray("d")
                                         << bytes({0x5A});
        QTest::newRow("e erase") << chip << QByteArray() << QByteArray("e") << cr;
        QTest::newRow("s reversed signature") << chip << QByteArray() << QByteArray("s") << bytes({0x01, 0x91, 0x1E});
        QTest::newRow("f fuse write") << chip << QByteArray() << bytes({'f', 0xBE}) << cr;
        QTest::newRow("l lock write") << chip << QByteArray() << bytes({'l', 0xFF}) << cr;
        QTest::newRow("F without fuses") << chip << QByteArray() << QByteArray("F") << bytes({0xFF});
        QTest::newRow("r without fuses") << chip << QByteArray() << QByteArray("r") << bytes({0xFF});
        QTest::newRow("unknown letter") << chip << QByteArray() << QByteArray("Z") << QByteArray("?");
        QTest::newRow(". reads a signature byte")
            << chip << QByteArray() << bytes({'.', 0x30, 0x00, 0x01, 0x00}) << bytes({0x91, 13});
        QTest::newRow(": reads a signature byte")
            << chip << QByteArray() << bytes({':', 0x30, 0x00, 0x02}) << bytes({0x01, 13});
        QTest::newRow("empty socket R") << QString() << QByteArray() << QByteArray("R") << bytes({0xFF, 0xFF});
        QTest::newRow("empty socket d") << QString() << QByteArray() << QByteArray("d") << bytes({0xFF});
        QTest::newRow("empty socket ignores writes")
            << QString() << programWord(0, 0) + address(0) << QByteArray("R") << bytes({0xFF, 0xFF});
        QTest::newRow("empty socket F") << QString() << QByteArray() << QByteArray("F") << bytes({0xFF});
    }

    void answersEveryCommand()
    {
        QFETCH(QString, device);
        QFETCH(QByteArray, setup);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, reply);
        VirtualWriter writer(chipOptions(device));
        WriterDialog dialog(writer);
        dialog.ask(setup);
        QCOMPARE(dialog.ask(command), reply);
    }

    void listsTheDeviceCodesItAccepts()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        const QByteArray list = dialog.ask("t");
        QVERIFY(list.endsWith('\0'));
        QCOMPARE(list.count('\0'), 1);
        // The host's own codes, and avrdude's AT90S2313 and AT90S8515.
        for (int code : {0x11, 0x21, 0x22, 0x20, 0x38})
            QVERIFY2(list.contains(char(code)), qPrintable(QString::number(code, 16)));
    }

    void rememberedStateOfTheBoard()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        dialog.ask(bytes({'T', 0x21, 0x00, 'P', 'A', 0x0F, 0xFF}));
        QCOMPARE(writer.selectedDevice(), 0x21);
        QVERIFY(writer.inProgrammingMode());
        QCOMPARE(writer.address(), 0x0FFF);
        dialog.ask("L");
        QVERIFY(!writer.inProgrammingMode());
        QCOMPARE(writer.commandCount(), 4);
    }

    void identifierAndVersionsAreSettable()
    {
        SimOptions options;
        options.identifier = "ZEN";
        options.softwareVersion = versionBytes(QStringLiteral("3.8"));
        options.hardwareVersion = "20";
        VirtualWriter writer(options);
        WriterDialog dialog(writer);
        // The host reads exactly seven characters, so a short name is padded.
        QCOMPARE(dialog.ask("S"), QByteArray("ZEN    "));
        QCOMPARE(dialog.ask("V"), QByteArray("38"));
        QCOMPARE(dialog.ask("v"), QByteArray("20"));
    }

    void signatures_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("protectedChip");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("AT90S1200") << "AT90S1200" << false << bytes({0x01, 0x90, 0x1E});
        QTest::newRow("AT90S2313") << "AT90S2313" << false << bytes({0x01, 0x91, 0x1E});
        QTest::newRow("AT90S2323") << "AT90S2323" << false << bytes({0x02, 0x91, 0x1E});
        QTest::newRow("AT90S2343") << "AT90S2343" << false << bytes({0x03, 0x91, 0x1E});
        QTest::newRow("AT90S2333") << "AT90S2333" << false << bytes({0x05, 0x91, 0x1E});
        QTest::newRow("AT90S4414") << "AT90S4414" << false << bytes({0x01, 0x92, 0x1E});
        QTest::newRow("AT90S4434") << "AT90S4434" << false << bytes({0x02, 0x92, 0x1E});
        QTest::newRow("AT90S4433") << "AT90S4433" << false << bytes({0x03, 0x92, 0x1E});
        QTest::newRow("AT90S8515") << "AT90S8515" << false << bytes({0x01, 0x93, 0x1E});
        QTest::newRow("AT90S8535") << "AT90S8535" << false << bytes({0x03, 0x93, 0x1E});
        QTest::newRow("list text of AT90S1200A")
            << QStringLiteral("AT90S1200A(内部RCｸﾛｯｸ1MHz)") << false << bytes({0x01, 0x90, 0x1E});
        // Shown by the host as 00:01:02, its sign of a locked chip.
        QTest::newRow("protected") << "AT90S8515" << true << bytes({0x02, 0x01, 0x00});
        QTest::newRow("empty socket") << QString() << false << bytes({0xFF, 0xFF, 0xFF});
        QTest::newRow("unknown part is an empty socket") << "AT90S9999" << false << bytes({0xFF, 0xFF, 0xFF});
    }

    void signatures()
    {
        QFETCH(QString, device);
        QFETCH(bool, protectedChip);
        QFETCH(QByteArray, wire);
        VirtualWriter writer(chipOptions(device, protectedChip));
        WriterDialog dialog(writer);
        QCOMPARE(dialog.ask("s"), wire);
    }

    void modelsMatchTheDeviceCatalogue()
    {
        for (const DeviceEntry &entry : DeviceCatalogue::all()) {
            // The writer's table is its own; this is where the two must agree.
            const ChipModel *model = ChipModels::find(entry.partName());
            QVERIFY2(model, entry.part);
            QCOMPARE(ChipModels::find(entry.displayName()), model);
            QCOMPARE(model->signature, entry.signature);
            QCOMPARE(model->flashWords, entry.sizes.flashWords);
            QCOMPARE(model->eepromBytes, entry.sizes.eepromBytes);
            QCOMPARE(model->fuses, entry.fuseGroup);
        }
    }

    // The last word and byte exist, and the next address is the first again.
    void memoriesHaveTheChipsSizes_data()
    {
        QTest::addColumn<QString>("device");
        for (const ChipModel &model : ChipModels::all())
            QTest::newRow(model.name) << QString::fromLatin1(model.name);
    }

    void memoriesHaveTheChipsSizes()
    {
        QFETCH(QString, device);
        VirtualWriter writer(chipOptions(device));
        WriterDialog dialog(writer);
        const int words = writer.chip().model()->flashWords;
        const int eeprom = writer.chip().model()->eepromBytes;
        dialog.ask(programWord(0, 0x0102) + programWord(words - 1, 0xA5C3));
        dialog.ask(address(0) + bytes({'D', 0x11}) + address(eeprom - 1) + bytes({'D', 0x22}));
        QCOMPARE(readWord(dialog, words - 1), 0xA5C3);
        QCOMPARE(readWord(dialog, words), 0x0102);
        QCOMPARE(readData(dialog, eeprom - 1), 0x22);
        QCOMPARE(readData(dialog, eeprom), 0x11);
    }

    void flashBitsClearUntilErase()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        dialog.ask(programWord(5, 0x1234));
        dialog.ask(programWord(5, 0xFF0F));  // programming cannot set bits again
        QCOMPARE(readWord(dialog, 5), 0x1204);
        dialog.ask(programWord(5, 0xFFFF));
        QCOMPARE(readWord(dialog, 5), 0x1204);
        dialog.ask("e");
        QCOMPARE(readWord(dialog, 5), 0xFFFF);
        dialog.ask(programWord(5, 0xABCD));
        QCOMPARE(readWord(dialog, 5), 0xABCD);
    }

    // The chip erases an EEPROM byte before it writes it.
    void eepromBytesAreReplaced()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        dialog.ask(address(9) + bytes({'D', 0x0F}) + address(9) + bytes({'D', 0xF0}));
        QCOMPARE(readData(dialog, 9), 0xF0);
        dialog.ask("e");
        QCOMPARE(readData(dialog, 9), 0xFF);
    }

    void addressAdvancesAfterHighByteAndRead()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        dialog.ask(address(0x10));
        dialog.ask(bytes({'c', 0x01}));
        QCOMPARE(writer.address(), 0x10);
        dialog.ask(bytes({'C', 0x10, 'c', 0x02, 'C', 0x20, 'c', 0x03, 'C', 0x30}));
        QCOMPARE(writer.address(), 0x13);
        dialog.ask(address(0x10));
        QCOMPARE(dialog.ask("RRR"), bytes({0x10, 0x01, 0x20, 0x02, 0x30, 0x03}));
        QCOMPARE(writer.address(), 0x13);
        // AVR910 clients also let the data address run on.
        dialog.ask(address(3) + bytes({'D', 0x33, 'D', 0x44}));
        QCOMPARE(readData(dialog, 4), 0x44);
        QCOMPARE(writer.address(), 5);
        dialog.ask(address(0xFFFF) + QByteArray("R"));
        QCOMPARE(writer.address(), 0);
    }

    void lockAndFuseRoundTrips_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("lockByte");       // sent with 'l'
        QTest::addColumn<int>("fuseByte");       // sent with 'f', -1 = not sent
        QTest::addColumn<int>("lockFuseReply");  // 'F'
        QTest::addColumn<int>("fuseReply");      // 'r'
        // Bits 7-6 of 'F' = LB1, LB2 (1 = unprogrammed), bit 0 FSTRT/RCEN.
        QTest::newRow("2323 factory") << "AT90S2323" << 0xFF << -1 << 0xFF << 0xBF;
        QTest::newRow("2323 none, FSTRT on") << "AT90S2323" << 0xFF << 0xBE << 0xFE << 0xBE;
        QTest::newRow("2323 LB1") << "AT90S2323" << 0xFD << 0xBF << 0x7F << 0xBF;
        QTest::newRow("2323 both") << "AT90S2323" << 0xF9 << 0xBE << 0x3E << 0xBE;
        QTest::newRow("4434 LB1") << "AT90S4434" << 0xFD << 0xBE << 0x7E << 0xBE;
        QTest::newRow("8535 both") << "AT90S8535" << 0xF9 << 0xBF << 0x3F << 0xBF;
        QTest::newRow("2343 factory RCEN on") << "AT90S2343" << 0xFF << -1 << 0xFE << 0xBE;
        QTest::newRow("2343 RCEN off") << "AT90S2343" << 0xFF << 0xBF << 0xFF << 0xBF;
        // 'F' bits 2-1 = LB2, LB1; 'r' = the 'f' byte.
        QTest::newRow("4433 factory") << "AT90S4433" << 0xFF << -1 << 0xFF << 0xBA;
        QTest::newRow("4433 BOD on, 4.0V, LB1") << "AT90S4433" << 0xFD << 0xA2 << 0xFD << 0xA2;
        QTest::newRow("2333 both") << "AT90S2333" << 0xF9 << 0xBA << 0xF9 << 0xBA;
        QTest::newRow("2333 LB2 only") << "AT90S2333" << 0xFB << 0xA7 << 0xFB << 0xA7;
        QTest::newRow("8515 has no fuses") << "AT90S8515" << 0xFD << 0xBE << 0xFF << 0xFF;
    }

    void lockAndFuseRoundTrips()
    {
        QFETCH(QString, device);
        QFETCH(int, lockByte);
        QFETCH(int, fuseByte);
        QFETCH(int, lockFuseReply);
        QFETCH(int, fuseReply);
        VirtualWriter writer(chipOptions(device));
        WriterDialog dialog(writer);
        if (fuseByte >= 0)
            QCOMPARE(dialog.ask(bytes({'f', fuseByte})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'l', lockByte})), QByteArray("\r"));
        QCOMPARE(int(std::uint8_t(dialog.ask("F").at(0))), lockFuseReply);
        QCOMPARE(int(std::uint8_t(dialog.ask("r").at(0))), fuseReply);
    }

    void lockBitsStayUntilErase()
    {
        VirtualWriter writer(chipOptions(QStringLiteral("AT90S4433")));
        WriterDialog dialog(writer);
        dialog.ask(bytes({'f', 0xA2, 'l', 0xFD, 'l', 0xFF}));
        QCOMPARE(std::uint8_t(dialog.ask("F").at(0)) & 0x06, 0x04);
        dialog.ask("e");
        QCOMPARE(std::uint8_t(dialog.ask("F").at(0)) & 0x06, 0x06);
        // The fuse bits are not erased.
        QCOMPARE(std::uint8_t(dialog.ask("r").at(0)), 0xA2);
    }

    void writeProtectionKeepsTheMemories()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        dialog.ask(programWord(1, 0x1111) + address(2) + bytes({'D', 0x22}));
        dialog.ask(bytes({'l', 0xFD}));
        dialog.ask(programWord(1, 0x0000) + address(2) + bytes({'D', 0x00}));
        QCOMPARE(readWord(dialog, 1), 0x1111);
        QCOMPARE(readData(dialog, 2), 0x22);
        QCOMPARE(dialog.ask("s"), bytes({0x01, 0x91, 0x1E}));
    }

    void fullProtectionHidesTheMemories()
    {
        VirtualWriter writer;
        WriterDialog dialog(writer);
        dialog.ask(programWord(0x21, 0x1234) + address(0x42) + bytes({'D', 0x99}));
        dialog.ask(bytes({'l', 0xF9}));
        QCOMPARE(dialog.ask("s"), bytes({0x02, 0x01, 0x00}));
        // Each byte reads as the low byte of its own byte address.
        QCOMPARE(readWord(dialog, 0x21), 0x4342);
        QCOMPARE(readData(dialog, 0x42), 0x42);
        QCOMPARE(writer.chip().flash().at(0x21), 0x1234);
        dialog.ask("e");
        QCOMPARE(dialog.ask("s"), bytes({0x01, 0x91, 0x1E}));
        QCOMPARE(readWord(dialog, 0x21), 0xFFFF);
    }

    void universalCommandsReachTheChip_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QByteArray>("instruction");  // four bytes
        QTest::addColumn<int>("output");
        const QString chip = QStringLiteral("AT90S2333");
        const QByteArray word = programWord(0x0102, 0xBEEF);
        QTest::newRow("read flash low") << chip << word << bytes({0x20, 0x01, 0x02, 0}) << 0xEF;
        QTest::newRow("read flash high") << chip << word << bytes({0x28, 0x01, 0x02, 0}) << 0xBE;
        QTest::newRow("write flash high")
            << chip << bytes({'.', 0x48, 0x00, 0x03, 0x5A}) + address(3) + "R" << bytes({0x28, 0x00, 0x03, 0}) << 0x5A;
        QTest::newRow("write and read EEPROM")
            << chip << bytes({'.', 0xC0, 0x00, 0x07, 0x77}) << bytes({0xA0, 0x00, 0x07, 0}) << 0x77;
        QTest::newRow("write lock bits") << chip << bytes({'.', 0xAC, 0xFD, 0, 0}) << bytes({0x58, 0, 0, 0}) << 0xFD;
        QTest::newRow("write fuse bits") << chip << bytes({'.', 0xAC, 0xA5, 0, 0}) << bytes({0x50, 0, 0, 0}) << 0xA5;
        QTest::newRow("chip erase") << chip << word + bytes({'.', 0xAC, 0x80, 0, 0}) << bytes({0x28, 0x01, 0x02, 0})
                                    << 0xFF;
        QTest::newRow("FSTRT write") << "AT90S2323" << bytes({'.', 0xAC, 0xBE, 0, 0}) << bytes({0x58, 0, 0, 0}) << 0xFE;
    }

    void universalCommandsReachTheChip()
    {
        QFETCH(QString, device);
        QFETCH(QByteArray, setup);
        QFETCH(QByteArray, instruction);
        QFETCH(int, output);
        VirtualWriter writer(chipOptions(device));
        WriterDialog dialog(writer);
        dialog.ask(setup);
        const QByteArray reply = dialog.ask('.' + instruction);
        QCOMPARE(reply.size(), 2);
        QCOMPARE(int(std::uint8_t(reply.at(0))), output);
        QCOMPARE(reply.at(1), '\r');
    }

    // The hand at the socket: the next chip is a fresh one, whatever the
    // last one held, and a line that makes no sense changes nothing.
    void socketChanges_data()
    {
        QTest::addColumn<QString>("usualPart");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QByteArray>("signature");

        QTest::newRow("taken out") << "AT90S8515"
                                   << "out" << true << bytes({0xFF, 0xFF, 0xFF});
        QTest::newRow("the usual part in") << "AT90S8515"
                                           << " in " << true << bytes({0x01, 0x93, 0x1E});
        QTest::newRow("another part in") << "AT90S8515"
                                         << "IN at90s2313" << true << bytes({0x01, 0x91, 0x1E});
        QTest::newRow("no usual part") << ""
                                       << "in" << false << bytes({0x01, 0x93, 0x1E});
        QTest::newRow("unknown part") << "AT90S8515"
                                      << "in ATmega8" << false << bytes({0x01, 0x93, 0x1E});
        QTest::newRow("unknown word") << "AT90S8515"
                                      << "shake" << false << bytes({0x01, 0x93, 0x1E});
        QTest::newRow("out with two files") << "AT90S8515"
                                            << "out a.json b.json" << false << bytes({0x01, 0x93, 0x1E});
        QTest::newRow("out into a folder that is not there")
            << "AT90S8515"
            << "out /nonexistent/chip.json" << false << bytes({0x01, 0x93, 0x1E});
    }

    void socketChanges()
    {
        QFETCH(QString, usualPart);
        QFETCH(QString, line);
        QFETCH(bool, done);
        QFETCH(QByteArray, signature);
        VirtualWriter writer(chipOptions(QStringLiteral("AT90S8515")));
        WriterDialog dialog(writer);
        dialog.ask(programWord(0, 0x1234));
        dialog.ask(bytes({'l', 0xFD}));  // write-protected, still readable

        const QString error = SocketChange::apply(writer, line, usualPart);
        QCOMPARE(error.isEmpty(), done);
        QCOMPARE(dialog.ask("s"), signature);
        if (done && writer.chip().present()) {
            QCOMPARE(readWord(dialog, 0), 0xFFFF);
            QCOMPARE(writer.chip().lockBits(), Chip::kNoLockBits);
        }
    }

    // "out FILE" keeps the chip taken out, as a bench looks at each chip of a batch.
    void takenOutChipIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chip-1.json"));
        VirtualWriter writer(chipOptions(QStringLiteral("AT90S8515")));
        WriterDialog dialog(writer);
        dialog.ask(programWord(0, 0x1234));
        QCOMPARE(SocketChange::apply(writer, QStringLiteral("out ") + path, QStringLiteral("AT90S8515")), QString());
        QCOMPARE(dialog.ask("s"), bytes({0xFF, 0xFF, 0xFF}));
        const std::optional<Chip> kept = ChipStateFile::load(path);
        QVERIFY(kept);
        QCOMPARE(kept->flash().at(0), std::uint16_t(0x1234));
    }
};

QTEST_GUILESS_MAIN(VirtualWriterTest)
#include "tst_virtualwriter.moc"
