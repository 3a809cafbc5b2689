// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "fuzz/fuzzcheck.h"
#include "image/hexreader.h"
#include "image/hexwriter.h"
#include "image/memoryimage.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <iterator>

using namespace zentrik;

namespace {

// The devices' flash and EEPROM sizes.
constexpr std::int32_t kDeviceFlashWords[] = {512, 1024, 2048, 4096};
constexpr std::int32_t kDeviceEepromBytes[] = {64, 128, 256, 512};
constexpr std::size_t kDeviceSizes = std::size(kDeviceFlashWords);

// One image with its reader and writer.
struct ImageUnderTest
{
    HexReadResult (*read)(ProgramState &, const QByteArray &);
    QByteArray (*write)(const QByteArray &, std::int32_t);
    QByteArray ProgramState::*image;
    QByteArray ProgramState::*other;
    const std::int32_t *deviceSizes;
    int bytesPerUnit;  // the device sizes count words of flash, bytes of EEPROM
    bool spareIndexAddressable;
};

const ImageUnderTest kFlash{[](ProgramState &state, const QByteArray &text) {
                                return readFlashHexText(state.flashImage, text);
                            },
                            flashHexText,
                            &ProgramState::flashImage,
                            &ProgramState::eepromImage,
                            kDeviceFlashWords,
                            2,
                            false};
// Address 0x800 is the EEPROM image's last index.
const ImageUnderTest kEeprom{[](ProgramState &state, const QByteArray &text) {
                                 return readEepromHexText(state.eepromImage, text);
                             },
                             eepromHexText,
                             &ProgramState::eepromImage,
                             &ProgramState::flashImage,
                             kDeviceEepromBytes,
                             1,
                             true};

// Built once: the images are shared until a read writes to them.
const ProgramState &blankState()
{
    static const ProgramState blank;
    return blank;
}

// What the images held before: a read adds to it.
const ProgramState &markedState()
{
    static const ProgramState marked = [] {
        ProgramState state;
        for (int i = 0; i < 256; ++i) {
            state.flashImage[0x100 + i] = char(i);
            state.eepromImage[0x100 + i] = char(i);
        }
        return state;
    }();
    return marked;
}

// The input with every record's length field and checksum made to fit, so
// that mutations reach the address handling behind those two checks.
QByteArray withFramesRepaired(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines) {
        const bool crlf = line.endsWith('\r');
        QByteArray bytes = QByteArray::fromHex(line.mid(1, line.size() - 1 - (crlf ? 1 : 0)));
        if (!line.startsWith(':') || bytes.size() < 5 || bytes.size() > 255 + 5)
            continue;
        bytes[0] = char(bytes.size() - 5);
        int sum = 0;
        for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
            sum += quint8(bytes.at(i));
        bytes.back() = char(-sum);
        line = ':' + bytes.toHex().toUpper() + (crlf ? "\r" : "");
    }
    return lines.join('\n');
}

// The last index where the two images differ, -1 when they are the same.
qsizetype lastDifference(const QByteArray &a, const QByteArray &b)
{
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        if (a.at(i) != b.at(i))
            return i;
    }
    return -1;
}

void checkRead(const QByteArray &text, const ImageUnderTest &kind)
{
    const auto image = kind.image;
    const auto other = kind.other;
    const ProgramState &before = markedState();
    ProgramState state = before;
    const HexReadResult result = kind.read(state, text);

    fuzzCheck(state.*other == before.*other, "a read touches only its own image");
    fuzzCheck((state.*image).size() == (before.*image).size(), "the image keeps its size");
    fuzzCheck(result.status != HexReadResult::Status::NoFileName && result.status != HexReadResult::Status::OpenFailed,
              "text in memory is never a file failure");
    if (result.failed()) {
        fuzzCheck(state.*image == before.*image, "a failed read leaves the image untouched");
        fuzzCheck(!result.message.isEmpty(), "a failed read says why");
        return;
    }
    fuzzCheck(result.message.isEmpty(), "a good read has no message");
    fuzzCheck(text.contains(':'), "a text without a single record is refused");
    fuzzCheck(kind.spareIndexAddressable || (state.*image).back() == (before.*image).back(),
              "the spare last flash index is never written");

    // Reading the same text again lands every byte at the same place.
    ProgramState again = state;
    fuzzCheck(!kind.read(again, text).failed() && again.*image == state.*image, "a read is repeatable");

    // Saved and read back, the device part comes out the same: checked for
    // the smallest device that holds every byte the read changed, or the
    // smallest of all when none does (the rest of the image is not saved).
    const qsizetype changed = lastDifference(state.*image, before.*image);
    if (changed < 0)
        return;
    std::int32_t deviceSize = kind.deviceSizes[0];
    for (std::size_t i = 0; i < kDeviceSizes; ++i) {
        if (kind.bytesPerUnit * kind.deviceSizes[i] > changed) {
            deviceSize = kind.deviceSizes[i];
            break;
        }
    }
    const qsizetype savedBytes = kind.bytesPerUnit * deviceSize;
    const QByteArray saved = kind.write(state.*image, deviceSize);
    ProgramState reread = blankState();
    fuzzCheck(!kind.read(reread, saved).failed(), "a saved file reads back");
    fuzzCheck((reread.*image).first(savedBytes) == (state.*image).first(savedBytes),
              "save and read back keeps the device part");
}

void checkText(const QByteArray &text)
{
    checkRead(text, kFlash);
    checkRead(text, kEeprom);

    // Both readers place a byte by the same address; only the flash swaps
    // within the word and reaches further below 64 KiB. The EEPROM reader
    // alone also takes the toolchain's EEPROM addresses from 0x810000 on.
    ProgramState flash = blankState();
    ProgramState eeprom = blankState();
    const HexReadResult flashResult = readFlashHexText(flash.flashImage, text);
    if (!readEepromHexText(eeprom.eepromImage, text).failed()) {
        fuzzCheck(!flashResult.failed() || flashResult.status == HexReadResult::Status::OutsideImage,
                  "what the EEPROM reader takes, the flash reader takes or finds beyond its image");
        if (flashResult.failed())
            return;
        for (int address = 0; address < kEepromImageBytes; ++address)
            fuzzCheck(flash.flashImage.at(flashIndexOfByteAddress(address)) == eeprom.eepromImage.at(address),
                      "both readers place a byte by the same address");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    checkText(text);
    if (const QByteArray repaired = withFramesRepaired(text); repaired != text)
        checkText(repaired);
    return 0;
}
