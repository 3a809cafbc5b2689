// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "fuzz/fuzzcheck.h"
#include "image/elfreader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace zentrik;

namespace {

// Images no read would leave as they are: a failed read must.
const ProgramState &markedState()
{
    // Built on the first call and shared by all later ones, so callers compare against it and read
    // only into copies.
    static const ProgramState marked = [] {
        ProgramState state;
        // The two images get different fill bytes, so bytes that stray from one image into the
        // other do not go unnoticed.
        state.flashImage.fill(char(0x5A));
        state.eepromImage.fill(char(0xA5));
        return state;
    }();
    return marked;
}

const QString kFileName = QStringLiteral("fuzz.elf");

// Runs one reader on a copy of the marked state and checks the result. The member pointers choose
// the image it may write (`image`) and the one it must leave alone (`other`), so the same checks
// serve flash and EEPROM. The result is returned so that the caller can compare the two readers.
ElfReadResult checkRead(const QByteArray &bytes,
                        ElfReadResult (*read)(ProgramState &, const QByteArray &, const QString &),
                        QByteArray ProgramState::*image, QByteArray ProgramState::*other)
{
    const ProgramState &before = markedState();
    ProgramState state = before;
    const ElfReadResult result = read(state, bytes, kFileName);

    fuzzCheck(state.*other == before.*other, "a read touches only its own image");
    fuzzCheck((state.*image).size() == (before.*image).size(), "the image keeps its size");
    fuzzCheck(result.status != ElfReadResult::Status::OpenFailed, "bytes in memory are never a file failure");
    // A failed read is fully checked here; what follows holds only for a successful one.
    if (result.failed()) {
        fuzzCheck(state.*image == before.*image, "a failed read leaves the image untouched");
        fuzzCheck(result.message.contains(kFileName), "a failed read names the file");
        return result;
    }
    fuzzCheck(result.message.isEmpty(), "a good read has no message");
    // The pointer comparison lets the EEPROM image pass at once; only flash has to keep its last
    // byte.
    fuzzCheck(image != &ProgramState::flashImage || state.flashImage.back() == before.flashImage.back(),
              "the spare last flash index is never written");
    // The second read starts from the first one's result, not from the marked state: it must
    // succeed again and change nothing more.
    ProgramState again = state;
    fuzzCheck(!read(again, bytes, kFileName).failed() && again.*image == state.*image, "a read is repeatable");
    return result;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // This constructor copies the input, so the readers never hold the fuzzer's own buffer.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ElfReadResult flash = checkRead(
        bytes,
        [](ProgramState &state, const QByteArray &b, const QString &name) {
            // The reader takes only its image. The wrapper hands it the whole state's flash image,
            // and having no captures it converts to the plain function pointer checkRead()
            // expects.
            return readFlashElfBytes(state.flashImage, b, name);
        },
        &ProgramState::flashImage, &ProgramState::eepromImage);
    const ElfReadResult eeprom = checkRead(
        bytes,
        [](ProgramState &state, const QByteArray &b, const QString &name) {
            return readEepromElfBytes(state.eepromImage, b, name);
        },
        &ProgramState::eepromImage, &ProgramState::flashImage);
    // Either reader checks the whole file: they judge it alike.
    fuzzCheck(flash.status == eeprom.status && flash.message == eeprom.message, "both readers judge a file alike");
    // A broken invariant has already aborted in fuzzCheck(), so reaching this line means that the
    // input passed.
    return 0;
}
