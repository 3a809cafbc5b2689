// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "image/buffereditor.h"
#include "image/dumpwriter.h"
#include "tests/support/recordingreporter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;
using Target = BufferEditor::Target;

namespace {

// Drives a BufferEditor through its three fields, the memory target, the address text and the data
// text, and checks what write() and read() do with them. Each test builds a Fixture, which selects
// a catalogue device by its memory sizes and so sets the address limits. Results are read back
// from four places: the field texts, the recorded messages, the two memory images and the dump
// texts rendered by DumpViews. The dump texts start out empty, so text in one of them shows that
// the editor refreshed that view.
const QString kBadInput = QStringLiteral("入力データに誤りがあります．");
const QString kFlashRange = QStringLiteral("Flash アドレスが範囲を超えています．");
const QString kEepromRange = QStringLiteral("EEPROM アドレスが範囲を超えています．");

// Renders the dumps as the windows would show them, so a test can read the
// refreshed view and not only count refreshes.
class DumpViews : public Views
{
public:
    // Only binds the references. Fixture creates the views before its DeviceSelection, so reading
    // the selection here would touch an object that is not constructed yet.
    DumpViews(const ProgramState &state, const DeviceSelection &selection)
        : m_state(state)
        , m_selection(selection)
    {
    }

    void refreshFlashView() override
    {
        // Latin-1 turns each dump byte into one character, so a placeholder byte cannot merge with
        // its neighbour. The sizes are asked for at each refresh, so the text follows the device
        // selected at that moment.
        flashDump = QString::fromLatin1(flashDumpText(m_state.flashImage, m_selection.sizes().flashWords));
    }
    void refreshEepromView() override
    {
        eepromDump = QString::fromLatin1(eepromDumpText(m_state.eepromImage, m_selection.sizes().eepromBytes));
    }
    // The editor tests look at no verify report, so both overrides do nothing.
    void showVerifyReport(const VerifyDifferences &) override {}
    void refreshVerifyReport(const std::optional<VerifyDifferences> &) override {}

    QString flashDump;
    QString eepromDump;

private:
    // References, not copies: a refresh has to render the image as the editor has just left it.
    const ProgramState &m_state;
    const DeviceSelection &m_selection;
};

// The list index of the first device of these sizes; -1 (none) for sizes no device has.
int deviceOfSizes(int flashWords, int eepromBytes)
{
    const auto devices = DeviceCatalogue::listed();
    // The first match wins when several devices share the same sizes. The index counts in
    // DeviceCatalogue::listed(), and the Fixture hands it to select() as it is.
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices[i].sizes.flashWords == flashWords && devices[i].sizes.eepromBytes == eepromBytes)
            return i;
    }
    return -1;
}

// The order of the members matters, since C++ constructs them as declared and destroys them in
// reverse. The settings path needs dir, selection needs choices, settings and views, and the
// editor needs all it refers to. The temporary directory is removed last, after the settings store
// inside it is gone.
struct Fixture
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    ProgramState state;
    LockFuseChoices choices;
    test::RecordingReporter reporter;
    // The selection is named here before its constructor has run, which works because DumpViews
    // only keeps the reference.
    DumpViews views{state, selection};
    DeviceSelection selection{choices, settings, views};
    BufferEditor editor{state, selection, reporter, views};

    // A device of these sizes selected; no device for sizes 0.
    Fixture(int flashWords, int eepromBytes)
    {
        choices.fill();
        selection.fillList();
        const int device = deviceOfSizes(flashWords, eepromBytes);
        // With sizes 0 and 0 nothing matches and no device is selected, which the "no device" rows
        // use to make even address 0 out of range.
        if (device >= 0)
            selection.select(device);
        // Drops any text rendered while the device was being selected, so that the tests see only
        // refreshes made by the editor.
        views.flashDump.clear();
        views.eepromDump.clear();
    }

    // The fields as the user fills them in: memory, address, data.
    void fillIn(Target target, const QString &address, const QString &data)
    {
        // The target goes first because setting the address checks it at once against the current
        // target. A new editor starts on the EEPROM, so "1ff" entered before switching to flash
        // would exceed 64 bytes and report a range error, though it is the last word of a 512-word
        // flash.
        editor.setTarget(target);
        editor.setAddressText(address);
        editor.setDataText(data);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto &message : reporter.messages()) {
            // Reports of another mode are left out, so the tests compare only what has the Message
            // mode.
            if (message.mode == MessageMode::Message)
                texts << message.text;
        }
        return texts;
    }
};

}

class BufferEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // Other tests build on these defaults: typingChecksAddress() expects the data field still to
    // read "FF" after an address was typed.
    void startsAsDesigned()
    {
        Fixture f(512, 64);
        QCOMPARE(f.editor.addressText(), QStringLiteral("0"));
        QCOMPARE(f.editor.dataText(), QStringLiteral("FF"));
        QCOMPARE(f.editor.target(), Target::Eeprom);
    }

    // Typing into the address field checks it at once but shows no data.
    void typingChecksAddress_data()
    {
        QTest::addColumn<int>("flashWords");
        QTest::addColumn<int>("eepromBytes");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");

        QTest::newRow("last flash word of 512") << 512 << 64 << Target::Program << "1FF"
                                                << "";
        // Addresses are hexadecimal and the size is the first invalid one: 0x200 is 512, one past
        // the last word 0x1FF.
        QTest::newRow("flash word 200 of 512") << 512 << 64 << Target::Program << "200" << kFlashRange;
        QTest::newRow("last eeprom byte of 64") << 512 << 64 << Target::Eeprom << "3F"
                                                << "";
        QTest::newRow("eeprom byte 40 of 64") << 512 << 64 << Target::Eeprom << "40" << kEepromRange;
        QTest::newRow("last flash word of 4096") << 4096 << 512 << Target::Program << "fff"
                                                 << "";
        QTest::newRow("last eeprom byte of 512") << 4096 << 512 << Target::Eeprom << "1ff"
                                                 << "";
        QTest::newRow("no device, flash") << 0 << 0 << Target::Program << "00" << kFlashRange;
        QTest::newRow("no device, eeprom") << 0 << 0 << Target::Eeprom << "00" << kEepromRange;
        QTest::newRow("not hexadecimal") << 512 << 64 << Target::Eeprom << "G" << kBadInput;
        // An emptied field is accepted while typing, whereas write() refuses it with the bad input
        // message.
        QTest::newRow("emptied field") << 512 << 64 << Target::Eeprom << ""
                                       << "";
        // Only the first four digits count: "003F" is 63, the last byte of 64. All five digits
        // would give 0x3F9, which is out of range.
        QTest::newRow("over-long uses four digits") << 512 << 64 << Target::Eeprom << "003F9"
                                                    << "";
    }

    void typingChecksAddress()
    {
        QFETCH(int, flashWords);
        QFETCH(int, eepromBytes);
        QFETCH(Target, target);
        QFETCH(QString, address);
        QFETCH(QString, message);

        Fixture f(flashWords, eepromBytes);
        f.editor.setTarget(target);
        f.editor.setAddressText(address);
        // An empty message column stands for no message at all. Otherwise exactly one is expected,
        // so a check that reports twice fails too.
        QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.editor.dataText(), QStringLiteral("FF"));
    }

    void writeThenRead_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("index");         // first image index changed
        QTest::addColumn<QByteArray>("bytes");  // what lands there
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("dumpLine");  // start of the refreshed dump's line

        // Flash addresses count words and the image counts bytes, high byte first: word 0x10 is
        // 16, so 0x12 lands at index 32 and 0x34 at 33. The address at the start of the dump line
        // counts words as well.
        QTest::newRow("flash word 10") << Target::Program << "10"
                                       << "1234" << 32 << QByteArray("\x12\x34") << "1234"
                                       << "0010: 1234 FFFF";
        // Short data is filled with zeros on the left, "5" giving 0005. The explicit length 2 is
        // needed because the bytes begin with a zero, at which a plain literal would end.
        QTest::newRow("flash short data") << Target::Program << "0"
                                          << "5" << 0 << QByteArray("\x00\x05", 2) << "0005"
                                          << "0000: 0005 FFFF";
        // Word 0x1FF starts at byte 2 * 0x1FF = 0x3FE. It is the eighth word of the line that
        // begins at 0x1F8.
        QTest::newRow("flash lowercase") << Target::Program << "1ff"
                                         << "abcd" << 0x3FE << QByteArray("\xAB\xCD") << "ABCD"
                                         << "01F8: FFFF FFFF FFFF FFFF FFFF FFFF FFFF ABCD";
        // An EEPROM cell holds one byte, so of 0x1234 only 0x34 is stored, and reading gives two
        // digits instead of four.
        QTest::newRow("eeprom keeps low byte") << Target::Eeprom << "5"
                                               << "1234" << 5 << QByteArray("\x34") << "34"
                                               << "0000: FF FF FF FF FF 34 FF";
        // The byte is FF before the write as well, so the refreshed dump is what shows that the
        // write took place.
        QTest::newRow("eeprom lowercase ff") << Target::Eeprom << "3f"
                                             << "ff" << 0x3F << QByteArray("\xFF") << "FF"
                                             << "0030: FF";
        // The data is cut to four digits like the address: "0041", whose low byte is 41.
        QTest::newRow("over-long data") << Target::Eeprom << "0"
                                        << "00419" << 0 << QByteArray("\x41") << "41"
                                        << "0000: 41 FF";
    }

    void writeThenRead()
    {
        QFETCH(Target, target);
        QFETCH(QString, address);
        QFETCH(QString, data);
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        QFETCH(QString, dumpLine);

        Fixture f(512, 64);
        f.fillIn(target, address, data);
        f.editor.write();

        const QByteArray &image = target == Target::Program ? f.state.flashImage : f.state.eepromImage;
        QCOMPARE(image.mid(index, bytes.size()), bytes);
        const QString &dump = target == Target::Program ? f.views.flashDump : f.views.eepromDump;
        QVERIFY2(dump.contains(dumpLine), qPrintable(dump.left(200)));
        // A write refreshes only the view of the memory it changed; the other dump must still be
        // empty.
        const QString &otherDump = target == Target::Program ? f.views.eepromDump : f.views.flashDump;
        QVERIFY(otherDump.isEmpty());

        // Empties the field first, so that the text compared below can only come from read() and
        // not from what was typed.
        f.editor.setDataText(QString());
        f.editor.read();
        QCOMPARE(f.editor.dataText(), readBack);
        QCOMPARE(f.messages(), QStringList());
    }

    // A failed check leaves the images, the views and the data field alone.
    void writeRefuses_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");

        // Typing an empty address raises no message, so this one comes from write() itself.
        QTest::newRow("empty address") << Target::Program << ""
                                       << "12" << kBadInput;
        QTest::newRow("empty data") << Target::Program << "0"
                                    << "" << kBadInput;
        QTest::newRow("bad data digit") << Target::Eeprom << "0"
                                        << "1X" << kBadInput;
        QTest::newRow("flash out of range") << Target::Program << "200"
                                            << "12" << kFlashRange;
        QTest::newRow("eeprom out of range") << Target::Eeprom << "40"
                                             << "12" << kEepromRange;
    }

    void writeRefuses()
    {
        QFETCH(Target, target);
        QFETCH(QString, address);
        QFETCH(QString, data);
        QFETCH(QString, message);

        Fixture f(512, 64);
        f.fillIn(target, address, data);
        // In the out-of-range rows fillIn() has already caused a message through the address
        // check. Clearing it leaves just the one from write().
        f.reporter.clear();
        const ProgramState before = f.state;

        f.editor.write();
        QCOMPARE(f.messages(), QStringList{message});
        QCOMPARE(f.state.flashImage, before.flashImage);
        QCOMPARE(f.state.eepromImage, before.eepromImage);
        // Both dumps were emptied by the Fixture, so a refresh of either view after the refused
        // write would show here.
        QVERIFY(f.views.flashDump.isEmpty() && f.views.eepromDump.isEmpty());
        QCOMPARE(f.editor.dataText(), data);
    }

    void readOutOfRangeKeepsData()
    {
        Fixture f(512, 64);
        f.editor.setTarget(Target::Program);
        f.editor.setDataText(QStringLiteral("77"));
        f.editor.setAddressText(QStringLiteral("200"));
        f.editor.read();
        // The same message twice: once when the address is typed, once more when read() checks it
        // again. The data is set before the address, and neither check may replace it.
        QCOMPARE(f.messages(), (QStringList{kFlashRange, kFlashRange}));
        QCOMPARE(f.editor.dataText(), QStringLiteral("77"));
    }
};

// Runs with a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(BufferEditorTest)
#include "tst_buffereditor.moc"
