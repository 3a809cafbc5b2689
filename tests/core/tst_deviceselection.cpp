// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/language.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "tests/support/recordingreporter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using Choice = LockFuseChoices::Choice;

// Drives a DeviceSelection as the device list would and checks what a choice sets off: sizes,
// labels, the stored index, view refreshes and the state of the lock and fuse lists. Each test
// builds its own Fixture, so no selection or settings file carries over to the next. The usual
// path is to fill both lists, select by index, then read the results from the selection, the
// choices, the settings and the recording views. Tests that need a particular starting point
// select a first device or set a fuse list before the selection under test.
class DeviceSelectionTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // The order of these members matters, as C++ constructs them from top to bottom. The
        // settings take their path from the directory, and the selection takes the choices,
        // settings and views, so it comes last. Destruction runs the other way, so the directory
        // is removed after the store that uses it is gone.
        QTemporaryDir dir;
        SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
        ProgramState state;
        LockFuseChoices choices;
        test::RecordingViews views;
        DeviceSelection selection{choices, settings, views};

        Fixture()
        {
            // After this the fuse lists stand at their defaults and the device list has its texts,
            // but no device is selected.
            choices.fill();
            selection.fillList();
        }
    };

private slots:
    void listOffersTenDevicesWithoutSelection()
    {
        Fixture f;
        QCOMPARE(f.selection.names().size(), 10);
        QCOMPARE(f.selection.names().first(), QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)"));
        QCOMPARE(f.selection.names().last(), QStringLiteral("AT90S8535"));
        // Filling the list must not select its first entry; the dashes in the labels and the
        // hidden buffer editor follow from that.
        QCOMPARE(f.selection.currentIndex(), -1);
        QCOMPARE(f.selection.programSizeLabel(), QStringLiteral("Programメモリサイズ : --- word"));
        QCOMPARE(f.selection.eepromSizeLabel(), QStringLiteral("EEPROM メモリサイズ : --- byte"));
        QVERIFY(!f.selection.bufferEditorVisible());
    }

    void changeDevice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("flashWords");
        QTest::addColumn<int>("eepromBytes");
        QTest::addColumn<int>("code");
        // Shown fuse lists, as FSTRT, RCEN, BOD (the three BOD lists go together).
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("readEnabled");

        QTest::newRow("AT90S1200") << 0 << 512 << 64 << 0x11 << "---" << false;
        QTest::newRow("AT90S1200A") << 1 << 512 << 64 << 0x11 << "---" << false;
        QTest::newRow("AT90S2313") << 2 << 1024 << 128 << 0x21 << "---" << false;
        QTest::newRow("AT90S2323") << 3 << 1024 << 128 << 0x11 << "F--" << true;
        QTest::newRow("AT90S2333") << 4 << 1024 << 128 << 0x22 << "--B" << true;
        QTest::newRow("AT90S2343") << 5 << 1024 << 128 << 0x11 << "-R-" << true;
        QTest::newRow("AT90S4414") << 6 << 2048 << 256 << 0x21 << "---" << false;
        QTest::newRow("AT90S4433") << 7 << 2048 << 256 << 0x22 << "--B" << true;
        QTest::newRow("AT90S8515") << 8 << 4096 << 512 << 0x21 << "---" << false;
        QTest::newRow("AT90S8535") << 9 << 4096 << 512 << 0x22 << "F--" << true;
    }

    void changeDevice()
    {
        QFETCH(int, index);
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(bool, readEnabled);

        Fixture f;
        f.selection.select(index);

        QCOMPARE(f.selection.sizes().flashWords, flashWords);
        QCOMPARE(f.selection.sizes().eepromBytes, eepromBytes);
        QCOMPARE(int(f.selection.deviceCode()), code);
        // Compares addresses: the selection must point at the catalogue's own entry for this
        // index.
        QCOMPARE(f.selection.device(), &DeviceCatalogue::listed()[index]);
        // The setting holds the list index in decimal, not the part name, so the order of the list
        // is part of the stored format.
        QCOMPARE(f.settings.read(SettingsKeys::kDevice), QString::number(index));
        QCOMPARE(f.selection.programSizeLabel(), QStringLiteral("Programメモリサイズ :  %1 word").arg(flashWords));
        QCOMPARE(f.selection.eepromSizeLabel(), QStringLiteral("EEPROM メモリサイズ :  %1 byte").arg(eepromBytes));
        QVERIFY(f.selection.bufferEditorVisible());
        // The count starts with the fixture, so 1 also shows that filling the list asked for no
        // refresh.
        QCOMPARE(f.views.flashRefreshes, 1);
        QCOMPARE(f.views.eepromRefreshes, 1);

        // Each position of the text stands for one group. "F--" of the AT90S2323 expects FSTRT
        // shown and RCEN and the three BOD lists hidden.
        const bool fstrt = shown[0] == QLatin1Char('F');
        const bool rcen = shown[1] == QLatin1Char('R');
        const bool bod = shown[2] == QLatin1Char('B');
        const auto &c = f.choices;
        QCOMPARE(c.list(Choice::Fstrt).shown, fstrt);
        QCOMPARE(c.list(Choice::Fstrt).labelEnabled, fstrt);
        QCOMPARE(c.list(Choice::Rcen).shown, rcen);
        QCOMPARE(c.list(Choice::Rcen).labelEnabled, rcen);
        for (Choice choice : {Choice::BodLevel, Choice::BodEnable, Choice::ResetDelay}) {
            QCOMPARE(c.list(choice).shown, bod);
            QCOMPARE(c.list(choice).labelEnabled, bod);
        }
        // The lock bit list and writing are there for all ten devices. Reading is enabled in just
        // those rows that show at least one fuse list.
        QVERIFY(c.list(Choice::LockBit).shown);
        QCOMPARE(c.readEnabled(), readEnabled);
        QVERIFY(c.writeEnabled());
    }

    void sameGroupResetsTheShownLists()
    {
        Fixture f;
        f.selection.select(4);  // AT90S2333
        // Both devices show the same lists ("--B" in the table above), so no list appears or
        // disappears with the second selection. The lists must go back to their defaults all the
        // same, which are the texts that listFillDefaults expects.
        f.choices.setIndex(Choice::ResetDelay, 6);
        f.choices.setIndex(Choice::BodEnable, 0);
        f.choices.setIndex(Choice::BodLevel, 0);
        f.selection.select(7);  // AT90S4433
        QCOMPARE(f.choices.text(Choice::ResetDelay), QStringLiteral("64ms + 16K CK"));
        QCOMPARE(f.choices.text(Choice::BodEnable), QStringLiteral("Disable"));
        QCOMPARE(f.choices.text(Choice::BodLevel), QStringLiteral("2.7V"));
    }

    void hiddenListKeepsItsSelection()
    {
        Fixture f;
        f.selection.select(3);  // AT90S2323 shows FSTRT at "Disable"
        f.choices.setIndex(Choice::Fstrt, 0);
        f.selection.select(2);  // AT90S2313 hides it
        QVERIFY(!f.choices.list(Choice::Fstrt).shown);
        // The counterpart of the reset above: a list the new device hides is left at the index it
        // had.
        QCOMPARE(f.choices.index(Choice::Fstrt), 0);
    }

    void deviceChangeKeepsTheImages()
    {
        Fixture f;
        f.selection.select(8);
        // Byte 8190 belongs to word 4095, the last of the 4096 words of the AT90S8515. It lies far
        // beyond the 2048 bytes of the AT90S2313 that is selected in between.
        f.state.flashImage[8190] = char(0x12);
        f.selection.select(2);
        f.selection.select(8);
        QCOMPARE(f.state.flashByte(8190), 0x12);
    }

    // The list's texts are for people: a list filled in one language still
    // selects its devices after the texts changed language.
    void selectionIsByIndexNotByText()
    {
        Fixture f;
        // Must come after the fixture, whose list was filled with the Japanese texts. While this
        // object lives, displayName gives English, so the list's text and the device's present
        // name differ.
        const ProgramTexts english(Language::English);
        QCOMPARE(DeviceCatalogue::listed()[1].displayName(), QStringLiteral("AT90S1200A (internal RC clock 1 MHz)"));
        f.selection.select(1);
        QCOMPARE(f.selection.device(), &DeviceCatalogue::listed()[1]);
        QCOMPARE(f.selection.sizes().flashWords, 512);
        QCOMPARE(int(f.selection.deviceCode()), 0x11);
        QVERIFY(f.selection.programSizeLabel().endsWith(QStringLiteral(" 512 word")));
    }

    // Nothing selected in the list changes nothing: the device and its
    // sizes stay, as the labels show.
    void selectingOutsideTheListKeepsTheDevice_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("none") << -1;
        // The last valid index is 9, so 10 is the first one past the end.
        QTest::newRow("past the list") << 10;
    }

    void selectingOutsideTheListKeepsTheDevice()
    {
        QFETCH(int, index);
        Fixture f;
        // Before the first selection there is no device, and its sizes and code read as 0 rather
        // than as those of a default part.
        QCOMPARE(f.selection.device(), nullptr);
        QCOMPARE(f.selection.sizes().flashWords, 0);
        QCOMPARE(int(f.selection.deviceCode()), 0);
        f.selection.select(8);
        f.selection.select(index);
        // The list and the device part ways here: the list shows nothing selected, while the
        // device stays the AT90S8515 with its 4096 words.
        QCOMPARE(f.selection.currentIndex(), -1);
        QCOMPARE(f.selection.currentText(), QString());
        QCOMPARE(f.selection.device(), &DeviceCatalogue::listed()[8]);
        QCOMPARE(f.selection.programSizeLabel(), QStringLiteral("Programメモリサイズ :  4096 word"));
        // What is stored is the resulting list index, so the row with 10 also stores "-1", and the
        // 8 stored before is overwritten.
        QCOMPARE(f.settings.read(SettingsKeys::kDevice), QStringLiteral("-1"));
    }

    void listFillDefaults()
    {
        // No DeviceSelection is involved, so these defaults come from fill alone.
        LockFuseChoices choices;
        choices.fill();
        QCOMPARE(choices.text(Choice::Fstrt), QStringLiteral("Disable"));
        QCOMPARE(choices.text(Choice::Rcen), QStringLiteral("Enable"));
        QCOMPARE(choices.text(Choice::BodLevel), QStringLiteral("2.7V"));
        QCOMPARE(choices.text(Choice::BodEnable), QStringLiteral("Disable"));
        QCOMPARE(choices.text(Choice::ResetDelay), QStringLiteral("64ms + 16K CK"));
        QCOMPARE(choices.list(Choice::ResetDelay).items.size(), 8);
        // The default lock bit choice is not the first item: the list opens with the strictest
        // protection, and fill must not leave it selected.
        QCOMPARE(choices.text(Choice::LockBit), QStringLiteral("プロテクトなし"));
        QCOMPARE(choices.list(Choice::LockBit).items.first(), QStringLiteral("書込み & ベリファイ 禁止"));
    }
};

QTEST_GUILESS_MAIN(DeviceSelectionTest)
#include "tst_deviceselection.moc"
