// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"

#include <QTest>

using namespace zentrik;

// Checks the catalogue's lookups: from the middle signature byte to a flash size, and from a part
// name to a list index and an entry. Qt Test runs a function ending in `_data` first and then
// calls its namesake once per row. Lookups that may find nothing return an optional, which the
// rows write as -1.
class DeviceCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // Both tables of the catalogue tell one story: every chip's signature
    // names its own flash size.
    void signatureNamesEachDevicesFlashSize()
    {
        for (const DeviceEntry &entry : DeviceCatalogue::all()) {
            const auto words = DeviceCatalogue::flashWordsOfSignature(entry.signature[1]);
            // A failing QVERIFY2 returns from the function, so the dereference below is not
            // reached with an empty optional.
            QVERIFY2(words, entry.part);
            QCOMPARE(int(*words), entry.sizes.flashWords);
        }
    }

    void signatureSizes_data()
    {
        QTest::addColumn<int>("middle");
        QTest::addColumn<int>("words");  // -1: no size

        QTest::newRow("512") << 0x90 << 512;
        QTest::newRow("4096") << 0x93 << 4096;
        // The writer reports 0x97 for 1024-word chips.
        QTest::newRow("0x97") << 0x97 << 1024;
        QTest::newRow("between") << 0x94 << -1;
        QTest::newRow("locked") << 0x01 << -1;
        QTest::newRow("empty socket") << 0xFF << -1;
    }

    void signatureSizes()
    {
        QFETCH(int, middle);
        QFETCH(int, words);
        QCOMPARE(DeviceCatalogue::flashWordsOfSignature(std::uint8_t(middle)).value_or(-1), words);
    }

    void partNames_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("listIndex");  // -1: not offered
        QTest::addColumn<bool>("known");

        QTest::newRow("first of the two AT90S1200") << "AT90S1200" << 0 << true;
        QTest::newRow("the internal-RC one, any case") << "at90s1200a" << 1 << true;
        QTest::newRow("last of the list") << "AT90S8535" << 9 << true;
        // The two lookups differ here: listIndexOfPart finds nothing, so -1, while findByPart
        // still returns an entry.
        QTest::newRow("known but not offered") << "AT90S4434" << -1 << true;
        // A list text is not a part name.
        QTest::newRow("list text") << QString::fromUtf8("AT90S1200 (外部ｸﾛｯｸ)") << -1 << false;
        QTest::newRow("unknown") << "AT90S9999" << -1 << false;
    }

    void partNames()
    {
        QFETCH(QString, part);
        QFETCH(int, listIndex);
        QFETCH(bool, known);
        QCOMPARE(DeviceCatalogue::listIndexOfPart(part).value_or(-1), listIndex);
        const DeviceEntry *entry = DeviceCatalogue::findByPart(part);
        QCOMPARE(entry != nullptr, known);
        // -1 stands for "not offered" and is no index, so atListIndex is asked for listed parts
        // alone. Comparing pointers shows that both lookups lead to the same entry, not to equal
        // copies.
        if (listIndex >= 0)
            QCOMPARE(entry, DeviceCatalogue::atListIndex(listIndex));
    }
};

QTEST_GUILESS_MAIN(DeviceCatalogueTest)
#include "tst_devicecatalogue.moc"
