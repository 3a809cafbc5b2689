// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/imageusage.h"

#include <QTest>

using namespace zentrik;

namespace {

struct Cells
{
    int from;
    int count;
};

}

Q_DECLARE_METATYPE(Cells)

// How much of the device the images fill: up to their last byte that is not
// erased, erased bytes in between counted, data beyond the device too.
class ImageUsageTest : public QObject
{
    Q_OBJECT

private slots:
    void usage_data()
    {
        QTest::addColumn<int>("flashWords");  // the device's
        QTest::addColumn<int>("eepromBytes");
        QTest::addColumn<Cells>("flash");  // byte indices of the flash image set to 0x00
        QTest::addColumn<Cells>("eeprom");
        QTest::addColumn<QString>("text");

        QTest::newRow("blank images") << 4096 << 512 << Cells{0, 0} << Cells{0, 0}
                                      << "FLASH 0 / 4,096 ワード (0 %)、EEPROM 0 / 512 バイト";
        QTest::newRow("most of an AT90S8515, EEPROM full")
            << 4096 << 512 << Cells{0, 2 * 3558} << Cells{0, 512}
            << "FLASH 3,558 / 4,096 ワード (87 %)、EEPROM 512 / 512 バイト";
        // The image holds word k high byte first: index 1 is the word's low
        // byte, which a file puts first, and still makes word 0 used.
        QTest::newRow("one byte of the first word")
            << 1024 << 128 << Cells{1, 1} << Cells{0, 1} << "FLASH 1 / 1,024 ワード (1 %)、EEPROM 1 / 128 バイト";
        // A lone last word makes the whole flash used: the chip needs all of it.
        QTest::newRow("only the last word") << 512 << 64 << Cells{2 * 511, 1} << Cells{63, 1}
                                            << "FLASH 512 / 512 ワード (100 %)、EEPROM 64 / 64 バイト";
        QTest::newRow("one word short of full is not 100 %")
            << 4096 << 512 << Cells{0, 2 * 4095} << Cells{0, 511}
            << "FLASH 4,095 / 4,096 ワード (99 %)、EEPROM 511 / 512 バイト";
        // Data beyond the device, which Program refuses, shows as more than all of it.
        QTest::newRow("beyond the device") << 1024 << 128 << Cells{2 * 1535, 2} << Cells{255, 1}
                                           << "FLASH 1,536 / 1,024 ワード (150 %)、EEPROM 256 / 128 バイト";
        QTest::newRow("the images' last cells") << 4096 << 512 << Cells{0xFFFE, 2} << Cells{2047, 1}
                                                << "FLASH 32,768 / 4,096 ワード (800 %)、EEPROM 2,048 / 512 バイト";
        // The flash image's spare last index is no address.
        QTest::newRow("spare flash index")
            << 1024 << 128 << Cells{0x10000, 1} << Cells{0, 0} << "FLASH 0 / 1,024 ワード (0 %)、EEPROM 0 / 128 バイト";
    }

    void usage()
    {
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        QFETCH(Cells, flash);
        QFETCH(Cells, eeprom);
        ProgramState state;
        for (int index = flash.from; index < flash.from + flash.count; ++index)
            state.flashImage[index] = 0x00;
        for (int index = eeprom.from; index < eeprom.from + eeprom.count; ++index)
            state.eepromImage[index] = 0x00;

        const ImageUsage usage = imageUsage(state, {flashWords, eepromBytes});
        QTEST(usage.text(), "text");
        QCOMPARE(usage.flash.size, flashWords);
        QCOMPARE(usage.eeprom.size, eepromBytes);
    }

    void percent_data()
    {
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("percent");

        QTest::newRow("half") << 256 << 512 << 50;
        QTest::newRow("rounds up") << 3558 << 4096 << 87;
        QTest::newRow("rounds down") << 3540 << 4096 << 86;
        QTest::newRow("a little is not nothing") << 1 << 4096 << 1;
        QTest::newRow("nearly full is not full") << 4095 << 4096 << 99;
        QTest::newRow("full") << 4096 << 4096 << 100;
        QTest::newRow("beyond is more than full") << 4097 << 4096 << 101;
        QTest::newRow("no device") << 10 << 0 << 0;
    }

    void percent()
    {
        QFETCH(int, used);
        QFETCH(int, size);
        const MemoryUsage usage{used, size};
        QTEST(usage.percent(), "percent");
    }
};

QTEST_GUILESS_MAIN(ImageUsageTest)
#include "tst_imageusage.moc"
