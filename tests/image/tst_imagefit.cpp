// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/imagefit.h"
#include "tests/support/recordingreporter.h"

#include <QTest>

using namespace zentrik;

// Whether the images hold data beyond the selected device: the edges of the
// device part, the flash word order, and what Program is told.
class ImageFitTest : public QObject
{
    Q_OBJECT

private slots:
    void fit_data()
    {
        QTest::addColumn<int>("flashIndex");   // a used byte of the flash image; -1 none
        QTest::addColumn<int>("eepromIndex");  // a used byte of the EEPROM image; -1 none
        QTest::addColumn<QStringList>("lines");

        // An AT90S2313: 1,024 words (2,048 bytes) and 128 bytes.
        QTest::newRow("blank") << -1 << -1 << QStringList{};
        QTest::newRow("last flash byte") << 0x7FE << -1 << QStringList{};
        QTest::newRow("last EEPROM byte") << -1 << 127 << QStringList{};
        // Index 0x800 holds the high byte of word 0x400, byte address 0x801.
        QTest::newRow("first flash word beyond")
            << 0x800 << -1
            << QStringList{"FLASH : データの最後のアドレス 0801 がデバイスの容量 2048 バイトを超えています"};
        QTest::newRow("first EEPROM byte beyond")
            << -1 << 128
            << QStringList{"EEPROM : データの最後のアドレス 0080 がデバイスの容量 128 バイトを超えています"};
        QTest::newRow("both, at the images' ends")
            << 0xFFFE << 0x800
            << QStringList{"FLASH : データの最後のアドレス FFFF がデバイスの容量 2048 バイトを超えています",
                           "EEPROM : データの最後のアドレス 0800 がデバイスの容量 128 バイトを超えています"};
        // The flash image's spare last index is no address.
        QTest::newRow("spare flash index") << 0x10000 << -1 << QStringList{};
    }

    void fit()
    {
        QFETCH(int, flashIndex);
        QFETCH(int, eepromIndex);
        QFETCH(QStringList, lines);
        ProgramState state;
        const MemorySizes sizes{1024, 128};
        if (flashIndex >= 0)
            state.flashImage[flashIndex] = 0x00;
        if (eepromIndex >= 0)
            state.eepromImage[eepromIndex] = 0x00;
        test::RecordingReporter reporter;

        QCOMPARE(dataBeyondDevice(state, sizes), lines);
        QCOMPARE(imagesFitDevice(state, sizes, reporter, QStringLiteral("プログラミングを中止しました。")),
                 lines.isEmpty());
        if (lines.isEmpty()) {
            QVERIFY(reporter.messages().isEmpty());
            QVERIFY(reporter.panel1History().isEmpty());
        } else {
            QCOMPARE(reporter.messageMode(), MessageMode::Message);
            QCOMPARE(reporter.messageText(),
                     lines.join(QLatin1Char('\n')) + QStringLiteral("\nプログラミングを中止しました。"));
            QCOMPARE(reporter.panel(StatusPanel::Messages), QStringLiteral("プログラミングを中止しました。"));
        }
    }

    void onlyTheNamedImages()
    {
        ProgramState state;
        const MemorySizes sizes{512, 64};
        state.flashImage[0x400] = 0x00;
        QCOMPARE(dataBeyondDevice(state, sizes, {ImagePart::Eeprom}), QStringList());
        QCOMPARE(dataBeyondDevice(state, sizes, {ImagePart::Flash}).size(), 1);
    }
};

QTEST_GUILESS_MAIN(ImageFitTest)
#include "tst_imagefit.moc"
