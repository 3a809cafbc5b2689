// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <utility>

using namespace zentrik;

namespace {

// Every key, with the name the stored files carry: other copies of the
// program, older ones included, read these files.
const std::pair<SettingsKey, const char *> kStoredNames[] = {
    {SettingsKeys::kMainLeft, "MainLeft"},
    {SettingsKeys::kMainTop, "MainTop"},
    {SettingsKeys::kMainWidth, "MainWidth"},
    {SettingsKeys::kMainHeight, "MainHeight"},
    {SettingsKeys::kPgmLeft, "PgmLeft"},
    {SettingsKeys::kPgmTop, "PgmTop"},
    {SettingsKeys::kPgmWidth, "PgmWidth"},
    {SettingsKeys::kPgmHeight, "PgmHeight"},
    {SettingsKeys::kEEpLeft, "EEpLeft"},
    {SettingsKeys::kEEpTop, "EEpTop"},
    {SettingsKeys::kEEpWidth, "EEpWidth"},
    {SettingsKeys::kEEpHeight, "EEpHeight"},
    {SettingsKeys::kSetLeft, "SetLeft"},
    {SettingsKeys::kSetTop, "SetTop"},
    {SettingsKeys::kIndexFirstFlag, "Index_First_Flag"},
    {SettingsKeys::kIndexComFlag, "Index_Com_Flag"},
    {SettingsKeys::kDevice, "device"},
    {SettingsKeys::kComNox, "ComNox"},
    {SettingsKeys::kOpenDir, "OPEN_DIR"},
    {SettingsKeys::kSaveDir, "SAVE_DIR"},
    {SettingsKeys::kSupportUrl, "SupportUrl"},
    {SettingsKeys::kLanguage, "Language"},
};

}

// Checks the settings file from both sides: what SettingsStore makes of stored values, and what it
// leaves in the file for other readers. For the second part the tests open the same ini file with
// a plain QSettings, so that a wrong group, name or number format cannot cancel itself out between
// the store's own reading and writing. Each test run uses a file in a temporary directory of its
// own.
class SettingsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void readsDefaultsForAbsentAndBadValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expectedInt");
        QTest::addColumn<double>("expectedTwips");
        // The two defaults, 7 and 100.0, do not occur as stored values in these rows, so a result
        // shows whether the default or the file supplied it.
        QTest::newRow("absent") << QString() << 7 << 100.0;
        QTest::newRow("number") << QStringLiteral("3") << 3 << 3.0;
        QTest::newRow("negative") << QStringLiteral("-60") << -60 << -60.0;
        QTest::newRow("garbage") << QStringLiteral("abc") << 7 << 100.0;
        QTest::newRow("empty") << QStringLiteral("") << 7 << 100.0;
        // One text, two outcomes: 12.5 is no integer, so readInt gives its default rather than a
        // truncated 12, while readTwips takes it as it is.
        QTest::newRow("fraction") << QStringLiteral("12.5") << 7 << 12.5;
        // Infinity is of no use as a position or size, so readTwips treats it like garbage.
        QTest::newRow("not finite") << QStringLiteral("inf") << 7 << 100.0;
    }

    void readsDefaultsForAbsentAndBadValues()
    {
        QFETCH(QString, stored);
        QFETCH(int, expectedInt);
        QFETCH(double, expectedTwips);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
        // Null stands for an absent key. The empty string of the row "empty" is not null and does
        // get saved.
        if (!stored.isNull())
            store.save(SettingsKeys::kDevice, stored);
        QCOMPARE(store.readInt(SettingsKeys::kDevice, 7), expectedInt);
        QCOMPARE(store.readTwips(SettingsKeys::kDevice, 100.0), expectedTwips);
    }

    void writesPlainDecimalTwipsUnderSettings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ini"));
        {
            SettingsStore store(path);
            store.saveTwips(SettingsKeys::kMainLeft, 100);
            store.saveTwips(SettingsKeys::kPgmTop, -60);
            store.saveTwips(SettingsKeys::kEEpTop, 12.5);
            store.setPortBinding(1, QStringLiteral("/dev/ttyUSB0"));
            // Writes the values to disk and reports whether that worked; the end of the block then
            // closes the store before the file is opened again.
            QVERIFY(store.sync());
        }
        QSettings file(path, QSettings::IniFormat);
        // Compared as text, since the form matters: 100 is stored without a decimal point and 12.5
        // with a point.
        QCOMPARE(file.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("100"));
        QCOMPARE(file.value(QStringLiteral("Settings/PgmTop")).toString(), QStringLiteral("-60"));
        QCOMPARE(file.value(QStringLiteral("Settings/EEpTop")).toString(), QStringLiteral("12.5"));
        SettingsStore again(path);
        QCOMPARE(again.readTwips(SettingsKeys::kPgmTop, 0), -60.0);
        QCOMPARE(again.portBinding(1), QStringLiteral("/dev/ttyUSB0"));
        // A port number that was never bound gives an empty text, not the binding of another port.
        QVERIFY(again.portBinding(2).isEmpty());
    }

    void keysKeepTheirStoredNames_data()
    {
        QTest::addColumn<int>("row");
        // The column carries the index into the table, and the stored name serves as the row's
        // name, so a failure says which key is affected. A key added to the table is tested
        // without further changes.
        for (int row = 0; row < int(std::size(kStoredNames)); ++row)
            QTest::newRow(kStoredNames[row].second) << row;
    }

    // Each key reads and writes the value stored under its name in "Settings".
    void keysKeepTheirStoredNames()
    {
        QFETCH(int, row);
        const auto &[key, name] = kStoredNames[row];
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ini"));
        const QString stored = QStringLiteral("Settings/") + QString::fromLatin1(name);
        {
            // The block matters: QSettings writes its changes at the latest when it is destroyed,
            // so the value is in the file before the store opens it.
            QSettings file(path, QSettings::IniFormat);
            file.setValue(stored, QStringLiteral("written by hand"));
        }
        SettingsStore store(path);
        QVERIFY(store.contains(key));
        // Reading before saving proves that the store looks under the expected name; saving first
        // would hide a key that is wrong in both directions.
        QCOMPARE(store.read(key), QStringLiteral("written by hand"));
        store.save(key, QStringLiteral("saved"));
        QVERIFY(store.sync());
        // Finding the new text under the same name shows that save replaced the entry instead of
        // adding a second one elsewhere.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(stored).toString(), QStringLiteral("saved"));
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
