#include "core/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

class SettingsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void readsDefaultsForAbsentAndBadValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expectedInt");
        QTest::addColumn<double>("expectedTwips");
        QTest::newRow("absent") << QString() << 7 << 100.0;
        QTest::newRow("number") << QStringLiteral("3") << 3 << 3.0;
        QTest::newRow("negative") << QStringLiteral("-60") << -60 << -60.0;
        QTest::newRow("garbage") << QStringLiteral("abc") << 7 << 100.0;
        QTest::newRow("empty") << QStringLiteral("") << 7 << 100.0;
        QTest::newRow("fraction") << QStringLiteral("12.5") << 7 << 12.5;
        QTest::newRow("not finite") << QStringLiteral("inf") << 7 << 100.0;
    }

    void readsDefaultsForAbsentAndBadValues()
    {
        QFETCH(QString, stored);
        QFETCH(int, expectedInt);
        QFETCH(double, expectedTwips);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
        if (!stored.isNull())
            store.save(QStringLiteral("key"), stored);
        QCOMPARE(store.readInt(QStringLiteral("key"), 7), expectedInt);
        QCOMPARE(store.readTwips(QStringLiteral("key"), 100.0), expectedTwips);
    }

    void writesPlainDecimalTwipsUnderSettings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ini"));
        {
            SettingsStore store(path);
            store.saveTwips(QStringLiteral("MainLeft"), 100);
            store.saveTwips(QStringLiteral("PgmTop"), -60);
            store.saveTwips(QStringLiteral("EEpTop"), 12.5);
            store.setPortBinding(1, QStringLiteral("/dev/ttyUSB0"));
            QVERIFY(store.sync());
        }
        SettingsStore again(path);
        QCOMPARE(again.read(QStringLiteral("MainLeft")), QStringLiteral("100"));
        QCOMPARE(again.read(QStringLiteral("PgmTop")), QStringLiteral("-60"));
        QCOMPARE(again.read(QStringLiteral("EEpTop")), QStringLiteral("12.5"));
        QCOMPARE(again.portBinding(1), QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(again.portBinding(2).isEmpty());
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
