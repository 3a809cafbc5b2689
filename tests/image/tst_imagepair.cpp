// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/imagepair.h"
#include "tests/support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using zentrik::test::contentsOf;

namespace {

// Checks that opening a code file gives both memory images, with the EEPROM data taken from a
// named file, a file beside the code file, or the same ELF file. Expected images are built from
// flat binaries among the fixtures, independently of the HEX and ELF readers. Table rows describe
// a temporary folder as "name=what" strings, which Folder turns into real files before
// openImagePair runs on them. Failures must name the file at fault and leave no image, and
// contents passed as bytes instead of a path follow the same rules.
QString fixture(const QString &name)
{
    return QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + name;
}

// The images avr-objcopy's binaries stand for, words high byte first.
QByteArray flashImage()
{
    const QByteArray binary = contentsOf(fixture(QStringLiteral("blink-at90s8515.bin")));
    QByteArray image(kFlashImageBytes, char(kErasedByte));
    // Flipping the lowest bit of the index swaps the two bytes of a word: file byte 0 goes to
    // index 1 and byte 1 to index 0. Indexes past the binary stay erased.
    for (qsizetype a = 0; a < binary.size(); ++a)
        image[a ^ 1] = binary.at(a);
    return image;
}

QByteArray eepromImage()
{
    const QByteArray binary = contentsOf(fixture(QStringLiteral("blink-at90s8515.eep.bin")));
    // Replacing as many bytes as are inserted keeps the image at its full size, with the rest
    // erased. EEPROM has no word order to swap.
    return QByteArray(kEepromImageBytes, char(kErasedByte)).replace(0, binary.size(), binary);
}

QByteArray blankEeprom()
{
    return QByteArray(kEepromImageBytes, char(kErasedByte));
}

// A folder of files, each "name=what": "hex", "eep" and "elf" are the blink
// fixture's files, anything else is the file's text.
struct Folder
{
    // Owns the folder on disk, which is removed along with this object, so a Folder must outlive
    // each use of its paths.
    QTemporaryDir dir;

    explicit Folder(const QStringList &files)
    {
        for (const QString &file : files) {
            const QString name = file.section(QLatin1Char('='), 0, 0);
            // Takes all that follows the first '=', so file text may itself contain that
            // character.
            const QString what = file.section(QLatin1Char('='), 1);
            // Opened inside the loop, so each file is closed and flushed before the next one and
            // before the test reads it.
            QFile out(dir.filePath(name));
            if (!out.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(name));
            if (what == QLatin1String("hex") || what == QLatin1String("eep") || what == QLatin1String("elf"))
                out.write(contentsOf(fixture(QStringLiteral("blink-at90s8515.") + what)));
            else
                out.write(what.toUtf8());
        }
    }

    // An empty name must stay an empty path, which asks for the data file beside the code file.
    // Passing it to filePath() would give the folder's own path instead.
    QString path(const QString &name) const { return name.isEmpty() ? QString() : dir.filePath(name); }
};

}

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name.
class ImagePairTest : public QObject
{
    Q_OBJECT

private slots:
    void opensThePair_data();
    void opensThePair();
    void failsNamingTheFile_data();
    void failsNamingTheFile();
    void readsAStreamsContents();
};

void ImagePairTest::opensThePair_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");      // named; empty for the one beside the code file
    QTest::addColumn<QString>("dataPath");  // as the pair reports it
    QTest::addColumn<bool>("dataFound");

    QTest::newRow("data file beside") << QStringList{"blink.hex=hex", "blink.eep=eep"} << "blink.hex"
                                      << ""
                                      << "blink.eep" << true;
    // On a file system that tells letter cases apart, BLINK.EEP still belongs to BLINK.HEX.
    QTest::newRow("beside, other letter case") << QStringList{"BLINK.HEX=hex", "BLINK.EEP=eep"} << "BLINK.HEX"
                                               << ""
                                               << "BLINK.EEP" << true;
    // The name is kept: saving writes the data file there.
    QTest::newRow("no data file beside") << QStringList{"blink.hex=hex"} << "blink.hex"
                                         << ""
                                         << "blink.eep" << false;
    // The garbage blink.eep is a trap: reading it would fail, so success shows that the ELF file's
    // own EEPROM data is used and the neighbour is left alone.
    QTest::newRow("ELF file holds both") << QStringList{"blink.elf=elf", "blink.eep=garbage"} << "blink.elf"
                                         << ""
                                         << "blink.elf" << true;
    // Here too the neighbour is garbage, so the row passes only if a named data file takes the
    // place of the one beside the code file.
    QTest::newRow("data file named") << QStringList{"blink.hex=hex", "blink.eep=garbage", "other.eep=eep"} << "blink.hex"
                                     << "other.eep"
                                     << "other.eep" << true;
    // The data file may be an ELF file even when the code file is HEX; the EEPROM image then comes
    // from it.
    QTest::newRow("ELF data file named") << QStringList{"blink.hex=hex", "both.elf=elf"} << "blink.hex"
                                         << "both.elf"
                                         << "both.elf" << true;
}

void ImagePairTest::opensThePair()
{
    QFETCH(QStringList, files);
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(QString, dataPath);
    QFETCH(bool, dataFound);
    const Folder folder(files);

    const ImagePair pair = openImagePair(folder.path(code), folder.path(data));
    QVERIFY2(pair.ok(), qPrintable(pair.failure));
    QCOMPARE(pair.flashImage, flashImage());
    // A missing neighbour is no failure: the pair opens with a fully erased EEPROM image, and
    // dataFound tells that apart from a file that was read.
    QCOMPARE(pair.eepromImage, dataFound ? eepromImage() : blankEeprom());
    QCOMPARE(pair.dataPath, folder.path(dataPath));
    QCOMPARE(pair.dataFound, dataFound);
}

void ImagePairTest::failsNamingTheFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("named");  // the file the failure names

    QTest::newRow("code file missing") << QStringList{"blink.eep=eep"} << "blink.hex"
                                       << ""
                                       << "blink.hex";
    // The end record 00 00 00 01 needs checksum FF, so FE is wrong, and the second line does not
    // start with a colon.
    QTest::newRow("code file damaged") << QStringList{"blink.hex=:00000001FE\nnot a record"} << "blink.hex"
                                       << ""
                                       << "blink.hex";
    // Valid HEX text under an .elf name must fail; it is not quietly read as HEX.
    QTest::newRow("HEX text named .elf") << QStringList{"blink.elf=hex"} << "blink.elf"
                                         << ""
                                         << "blink.elf";
    // One that is there and cannot be read is no missing data file.
    QTest::newRow("data file beside damaged") << QStringList{"blink.hex=hex", "blink.eep=garbage"} << "blink.hex"
                                              << ""
                                              << "blink.eep";
    // The empty last column tells the test to create a directory called blink.eep, which a
    // "name=what" entry cannot express.
    QTest::newRow("data file beside a folder") << QStringList{"blink.hex=hex"} << "blink.hex"
                                               << ""
                                               << "";
    // A good blink.eep lies beside the code file, yet it must not stand in for a named file that
    // is missing.
    QTest::newRow("named data file missing") << QStringList{"blink.hex=hex", "blink.eep=eep"} << "blink.hex"
                                             << "gone.eep"
                                             << "gone.eep";
}

void ImagePairTest::failsNamingTheFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(QString, named);
    const Folder folder(files);
    if (named.isEmpty()) {
        // A folder where the data file would be: there, but nothing to read.
        QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("blink.eep")));
        // Filled in after the directory is made, so the check below looks for its path in the
        // failure text.
        named = QStringLiteral("blink.eep");
    }

    const ImagePair pair = openImagePair(folder.path(code), folder.path(data));
    QVERIFY(!pair.ok());
    // The failure text shows paths with the platform's separators, while filePath() uses '/', so
    // the path is converted before the search.
    QVERIFY2(pair.failure.contains(QDir::toNativeSeparators(folder.path(named))), qPrintable(pair.failure));
    // No half of a pair to use.
    QVERIFY(pair.flashImage.isEmpty());
    // The EEPROM image must be empty, not erased: a full-size image of 0xFF would look like a
    // usable blank one.
    QVERIFY(pair.eepromImage.isEmpty());
    QVERIFY(!pair.dataFound);
}

void ImagePairTest::readsAStreamsContents()
{
    // Only a display name for the bytes; no file of that name is opened.
    const QString name = QStringLiteral("標準入力");
    // HEX text has no data file beside it.
    ImagePair pair = openImagePair({name, contentsOf(fixture(QStringLiteral("blink-at90s8515.hex"))), false});
    QVERIFY2(pair.ok(), qPrintable(pair.failure));
    QCOMPARE(pair.flashImage, flashImage());
    QCOMPARE(pair.eepromImage, blankEeprom());
    QVERIFY(!pair.dataFound);

    // With the last field true the bytes are read as ELF, and this one array supplies both images,
    // so dataFound is true without a second file.
    pair = openImagePair({name, contentsOf(fixture(QStringLiteral("blink-at90s8515.elf"))), true});
    QVERIFY2(pair.ok(), qPrintable(pair.failure));
    QCOMPARE(pair.flashImage, flashImage());
    QCOMPARE(pair.eepromImage, eepromImage());
    QVERIFY(pair.dataFound);

    // A stream is held to a file's size limit, and the failure says which stream.
    pair = openImagePair({name, QByteArray(64 * 1024 * 1024 + 1, ':'), false});
    // The array is one byte longer than 64 MiB.
    QVERIFY(!pair.ok());
    // With no path to report, the stream's name leads the message, followed by " : ".
    QVERIFY2(pair.failure.startsWith(name + QStringLiteral(" : ")), qPrintable(pair.failure));
}

QTEST_GUILESS_MAIN(ImagePairTest)
#include "tst_imagepair.moc"
