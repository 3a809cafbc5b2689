// SPDX-License-Identifier: MIT
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/settingsstore.h"
#include "shell/settingswindow.h"
#include "tests/support/recordingreporter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

namespace {

// The lock/fuse lists top to bottom, with their labels.
const char *const kFuseLists[] = {"Combo_FSTRT", "Combo_RCEN", "Combo_BODLEVEL", "Combo_BODEN", "Combo_CKSEL"};
// Paired by index with kFuseLists, and in deviceChange() also with the group letters and start
// positions. A change of order in one has to be made in the others too.
const char *const kFuseLabels[] = {"Lbl_FSTRT", "Lbl_RCEN", "Lbl_BODLEVEL", "Lbl_BODEN", "Lbl_CKSEL"};

}

// Checks the settings window against real choice and selection models, with recording views in
// place of the memory windows. A test acts as the user through pick() and the buttons, or changes
// a model directly, and then reads the widgets by object name. The window thus has to follow its
// models, and what the user picks has to travel back into the choices, the settings file and the
// views.
class SettingsWindowTest : public QObject
{
    Q_OBJECT

    // The settings window on the core's models, as start-up leaves them
    // before the stored device is selected.
    struct Fixture
    {
        // The order of these members matters: the settings file lies in the directory, the
        // selection refers to the choices, settings and views, and the window refers to the
        // selection and choices. Destruction runs backwards, so the window goes first and the
        // directory last.
        QTemporaryDir dir;
        SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
        LockFuseChoices choices;
        test::RecordingViews views;
        DeviceSelection selection{choices, settings, views};
        SettingsWindow window{selection, choices};

        Fixture()
        {
            // Shown at once because isVisible() is true only when all parents are shown too. The
            // models are filled after the window exists, so the lists have to reach it as later
            // changes.
            window.resize(400, 700);
            window.show();
            choices.fill();
            selection.fillList();
        }

        // Finds a child by both type and object name. Callers use the result without a check, so
        // the warning in the log tells which widget was missing.
        template<typename T>
        T *find(const char *name)
        {
            T *widget = window.findChild<T *>(QString::fromLatin1(name));
            if (!widget)
                qWarning("no %s", name);
            return widget;
        }

        QComboBox *devices() { return find<QComboBox>("Combo_device"); }
        QString label(const char *name) { return find<QLabel>(name)->text(); }

        // What the user picks in the device list.
        void pick(int index)
        {
            // QComboBox sends activated() for a choice made by the user, not for
            // setCurrentIndex(). Setting the index first and then emitting the signal by hand
            // gives the window the same state and signal as a real pick.
            QComboBox *list = devices();
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
    };

private slots:
    void framesAndListsBeforeTheFirstDevice()
    {
        Fixture f;
        QCOMPARE(SettingsWindow::title(), QStringLiteral("AVRシリーズISPプログラマ　設定ウインドウ"));
        QStringList frames;
        // The expected list follows the order in which findChildren() walks the object tree, so
        // moving a frame to another parent can change it.
        for (QGroupBox *box : f.window.findChildren<QGroupBox *>())
            frames << box->title();
        QCOMPARE(frames,
                 QStringList({QStringLiteral("デバイス選択"), QStringLiteral("Lock/Fuse ビット"),
                              QStringLiteral("Lock"), QStringLiteral("Fuse"), QStringLiteral("PCバッファメモリ修正")}));
        QCOMPARE(f.find<QPushButton>("cmdFuseWrite")->text(), QStringLiteral("Lock/Fuse WRITE"));
        QCOMPARE(f.find<QPushButton>("cmdFuseRead")->text(), QStringLiteral("Lock/Fuse READ"));
        const QStringList labels{QStringLiteral("FSTRT"), QStringLiteral("RCEN"), QStringLiteral("BOD LEVEL"),
                                 QStringLiteral("BOD ENABLE"), QStringLiteral("Reset Delay")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.label(kFuseLabels[i]), labels.at(i));

        QCOMPARE(f.devices()->count(), 10);
        QCOMPARE(f.devices()->itemText(0), QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)"));
        QCOMPARE(f.devices()->itemText(1), QStringLiteral("AT90S1200A(内部RCｸﾛｯｸ1MHz)"));
        QCOMPARE(f.devices()->itemText(9), QStringLiteral("AT90S8535"));
        // Filling the list must not select a device: -1 means no entry is current, and the sizes
        // below show dashes until one is.
        QCOMPARE(f.devices()->currentIndex(), -1);
        QVERIFY(f.devices()->font().fixedPitch());
        QCOMPARE(f.label("Label3"), QStringLiteral("Programメモリサイズ : --- word"));
        QCOMPARE(f.label("Label4"), QStringLiteral("EEPROM メモリサイズ : --- byte"));
        // isHidden() asks for the frame's own state, whereas isVisible() would also be false if
        // just a parent were hidden.
        QVERIFY(f.find<QGroupBox>("frmModify")->isHidden());
    }

    void listContents_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        // The last column is the index selected after fill(), before any device is picked. For the
        // five fuse lists these are the positions 1, 0, 1, 1, 2 that deviceChange() expects again.
        QTest::newRow("FSTRT") << "Combo_FSTRT" << QStringList{"Enable", "Disable"} << 1;
        QTest::newRow("RCEN") << "Combo_RCEN" << QStringList{"Enable", "Disable"} << 0;
        QTest::newRow("BOD LEVEL") << "Combo_BODLEVEL" << QStringList{"4.0V", "2.7V"} << 1;
        QTest::newRow("BOD ENABLE") << "Combo_BODEN" << QStringList{"Enable", "Disable"} << 1;
        QTest::newRow("Reset Delay") << "Combo_CKSEL"
                                     << QStringList{"4ms + 6 CK", "6 CK",         "64ms + 16K CK", "4ms + 16K CK",
                                                    "16K CK",     "64ms + 1K CK", "4ms + 1K CK",   "1K CK"}
                                     << 2;
        QTest::newRow("Lock") << "Combo_LockBit"
                              << QStringList{"書込み & ベリファイ 禁止", "書込み禁止", "プロテクトなし"} << 2;
    }

    void listContents()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        Fixture f;
        auto *combo = f.window.findChild<QComboBox *>(list);
        QVERIFY(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(combo->currentIndex(), selected);
    }

    void deviceChange_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("programLabel");
        QTest::addColumn<QString>("eepromLabel");
        // Shown fuse lists as F(STRT), R(CEN), B(OD: BOD LEVEL, BOD ENABLE, Reset Delay).
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("readEnabled");

        // Builds both label texts from the plain numbers, with two blanks after the colon where
        // the dashes at start-up have one. Index 0 gives 512 word and 64 byte.
        const auto row = [](int index, int words, int bytes, const char *group, bool read) {
            QTest::addRow("%d", index) << index << QStringLiteral("Programメモリサイズ :  %1 word").arg(words)
                                       << QStringLiteral("EEPROM メモリサイズ :  %1 byte").arg(bytes)
                                       << QString::fromLatin1(group) << read;
        };
        // READ is enabled exactly in the rows that name a fuse group; an empty group means that no
        // fuse list is shown.
        row(0, 512, 64, "", false);
        row(1, 512, 64, "", false);
        row(2, 1024, 128, "", false);
        row(3, 1024, 128, "F", true);
        row(4, 1024, 128, "B", true);
        row(5, 1024, 128, "R", true);
        row(6, 2048, 256, "", false);
        row(7, 2048, 256, "B", true);
        row(8, 4096, 512, "", false);
        row(9, 4096, 512, "F", true);
    }

    // Every device from the list: the two labels with their two blanks, the
    // fuse lists of its group shown at their start positions and their
    // labels usable, the others hidden and greyed, READ by group, WRITE always.
    void deviceChange()
    {
        QFETCH(int, index);
        QFETCH(QString, programLabel);
        QFETCH(QString, eepromLabel);
        QFETCH(QString, group);
        QFETCH(bool, readEnabled);
        Fixture f;
        // Start from other positions, so that the group's own are seen to be set.
        for (auto choice : {LockFuseChoices::Fstrt, LockFuseChoices::Rcen, LockFuseChoices::BodLevel,
                            LockFuseChoices::BodEnable, LockFuseChoices::ResetDelay})
            f.choices.setIndex(choice, 0);

        f.pick(index);

        QCOMPARE(f.label("Label3"), programLabel);
        QCOMPARE(f.label("Label4"), eepromLabel);
        QCOMPARE(f.devices()->currentIndex(), index);
        QVERIFY(!f.find<QGroupBox>("frmModify")->isHidden());
        QVERIFY(f.find<QComboBox>("Combo_LockBit")->isVisible());
        QCOMPARE(f.find<QPushButton>("cmdFuseRead")->isEnabled(), readEnabled);
        QVERIFY(f.find<QPushButton>("cmdFuseWrite")->isEnabled());

        // One letter for each entry of kFuseLists. For group B the entries 2, 3 and 4 match, so
        // BOD LEVEL, BOD ENABLE and Reset Delay are shown at 1, 1 and 2, while FSTRT and RCEN keep
        // the 0 set above. An empty group matches none.
        const QString groups = QStringLiteral("FRBBB");
        const int startPositions[] = {1, 0, 1, 1, 2};
        for (int i = 0; i < 5; ++i) {
            const bool inGroup = group == groups.at(i);
            auto *list = f.find<QComboBox>(kFuseLists[i]);
            QCOMPARE(list->isVisible(), inGroup);
            QCOMPARE(f.find<QLabel>(kFuseLabels[i])->isEnabled(), inGroup);
            QCOMPARE(list->currentIndex(), inGroup ? startPositions[i] : 0);
        }
        // The pick is stored at once, as the index in text form.
        QCOMPARE(f.settings.read(SettingsKeys::kDevice), QString::number(index));
        // Exactly one refresh for each memory view: none from filling the list, and no second one
        // from the pick.
        QCOMPARE(f.views.flashRefreshes, 1);
        QCOMPARE(f.views.eepromRefreshes, 1);
    }

    // Hidden lists keep their places: the frame does not move when the group changes.
    void hiddenListsKeepTheirPlaces()
    {
        Fixture f;
        // Device 4 shows the BOD lists and device 2 has no fuse group, so this pair hides Reset
        // Delay between the two measurements.
        f.pick(4);
        const QRect resetDelay = f.find<QComboBox>("Combo_CKSEL")->geometry();
        // Measured against the window, since a position relative to the parent would stay the same
        // even if the whole frame moved.
        const QPoint lock = f.find<QComboBox>("Combo_LockBit")->mapTo(&f.window, QPoint());
        f.pick(2);
        // Lets a pending layout pass run first; without it the old geometry could still be in
        // place and the comparison would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY(!f.find<QComboBox>("Combo_CKSEL")->isVisible());
        QCOMPARE(f.find<QComboBox>("Combo_CKSEL")->geometry(), resetDelay);
        QCOMPARE(f.find<QComboBox>("Combo_LockBit")->mapTo(&f.window, QPoint()), lock);
    }

    // The user's choice in a fuse list reaches the choices; the same group
    // picked again puts the lists back to their start positions.
    void userChoicesAndTheSameGroupAgain()
    {
        Fixture f;
        f.pick(4);
        auto *resetDelay = f.find<QComboBox>("Combo_CKSEL");
        resetDelay->setCurrentIndex(6);
        emit resetDelay->activated(6);
        QCOMPARE(f.choices.index(LockFuseChoices::ResetDelay), 6);
        // Devices 4 and 7 share group B, so the lists shown do not change, yet Reset Delay must go
        // from entry 6 back to entry 2.
        f.pick(7);
        QCOMPARE(resetDelay->currentText(), QStringLiteral("64ms + 16K CK"));
        QCOMPARE(f.find<QComboBox>("Combo_BODEN")->currentText(), QStringLiteral("Disable"));
        QCOMPARE(f.find<QComboBox>("Combo_BODLEVEL")->currentText(), QStringLiteral("2.7V"));
    }

    // While a command runs the buttons, the device list and the editor are
    // off; afterwards READ follows the device again.
    void commandsBlocked()
    {
        Fixture f;
        f.pick(0);
        f.window.setCommandsEnabled(false);
        QVERIFY(!f.find<QPushButton>("cmdFuseWrite")->isEnabled());
        QVERIFY(!f.find<QPushButton>("cmdFuseRead")->isEnabled());
        QVERIFY(!f.devices()->isEnabled());
        QVERIFY(!f.find<QGroupBox>("frmModify")->isEnabled());
        // A device change meanwhile (from the model) keeps them off.
        f.selection.select(9);
        // Device 9 allows READ, so the button would come on here if the device alone decided. Once
        // commands are enabled again, the same device turns it on.
        QVERIFY(!f.find<QPushButton>("cmdFuseRead")->isEnabled());
        f.window.setCommandsEnabled(true);
        QVERIFY(f.find<QPushButton>("cmdFuseRead")->isEnabled());
        QVERIFY(f.find<QPushButton>("cmdFuseWrite")->isEnabled());
        QVERIFY(f.devices()->isEnabled());
    }

    void buttonsAskForTheirCommands()
    {
        Fixture f;
        // Device 9 is one of those with READ enabled; a disabled button would ignore the click.
        f.pick(9);
        QSignalSpy read(&f.window, &SettingsWindow::readLockFuseClicked);
        QSignalSpy write(&f.window, &SettingsWindow::writeLockFuseClicked);
        QTest::mouseClick(f.find<QPushButton>("cmdFuseRead"), Qt::LeftButton);
        QTest::mouseClick(f.find<QPushButton>("cmdFuseWrite"), Qt::LeftButton);
        QCOMPARE(read.count(), 1);
        QCOMPARE(write.count(), 1);
    }

    // The buffer editor goes into its frame.
    void hostsTheBufferEditor()
    {
        Fixture f;
        // Created without a parent; setBufferEditor() has to put it into the frame, which then
        // owns it as its Qt parent.
        auto *editor = new QLabel(QStringLiteral("editor"));
        f.window.setBufferEditor(editor);
        QCOMPARE(editor->parentWidget(), static_cast<QWidget *>(f.window.bufferEditorFrame()));
        // The editor counts as visible only when its parents are shown, so a device is picked
        // first.
        f.pick(3);
        QVERIFY(editor->isVisible());
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "tst_settingswindow.moc"
