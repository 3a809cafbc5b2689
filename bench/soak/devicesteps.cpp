// SPDX-License-Identifier: MIT
#include "bench/soak/devicesteps.h"

#include "bench/soak/checker.h"
#include "bench/soak/random.h"
#include "bench/soak/soakcontext.h"
#include "bench/soak/soakrig.h"
#include "bench/soak/systemtexts.h"
#include "core/devicecatalogue.h"
#include "sim/chipmodel.h"

#include <QStringList>

namespace zentrik::soak {

namespace {

// The longest time-out (5 s) after the device check's settling second, and
// the pause after "L": anything longer is a wait no time-out ended.
constexpr double kLongestWait = 5.0 + 1.0 + 0.1 + 0.3;
// The user's pause between two commands: late replies have arrived by then.
constexpr double kPauseBetweenCommands = 10.0;
// Indexed by the lock-bit choice when a DeviceScene is made, so the order must follow the choices
// and each index that deviceStep sets needs an entry here.
constexpr std::uint8_t kLockBytes[] = {0xF9, 0xFD, 0xFF};

const QString kOkVerdict = QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK");

// The list entries that are chips of the socket's kind, by the virtual
// writer's own table: the device check names them after a mismatch.
QString listTextsOfChip(const Chip &chip)
{
    // Matching goes by signature, not by name, so list entries that share one signature are all
    // named, joined by slashes. An empty socket gives an empty text; chip.present() is tested
    // before chip.model() is followed.
    QStringList texts;
    for (const DeviceEntry &entry : DeviceCatalogue::listed()) {
        const ChipModel *model = ChipModels::find(entry.partName());
        if (chip.present() && model && model->signature == chip.model()->signature)
            texts << entry.displayName();
    }
    return texts.join(QStringLiteral(" / "));
}

// Tests the half-open range [from, bytes); an empty range counts as blank. The cast to quint8 is
// needed because a signed char holding 0xFF reads as -1 and would never equal 0xFF.
bool blankOver(const QByteArray &image, qsizetype bytes, qsizetype from = 0)
{
    for (qsizetype i = from; i < bytes; ++i) {
        if (quint8(image.at(i)) != 0xFF)
            return false;
    }
    return true;
}

// Program and Verify refuse images with data beyond the device (the flash image's spare last index is no address).
bool imagesFitDevice(const SoakRig &rig)
{
    const ProgramState &state = rig.state;
    // Sizes come in words for flash and in bytes for EEPROM. With 4,096 flash words selected, the
    // flash scan begins at index 8192, the first byte beyond the device.
    const MemorySizes sizes = rig.selection.sizes();
    return blankOver(state.flashImage, state.flashImage.size() - 1, 2 * qsizetype(sizes.flashWords))
           && blankOver(state.eepromImage, state.eepromImage.size(), sizes.eepromBytes);
}

// A locked chip hides its size, so it is erased whatever it is.
bool eraseRefused(const SoakRig &rig)
{
    // Only the flash size is compared here, so a readable chip of another type but equal flash
    // size is not refused by this rule.
    const Chip &chip = rig.writer.chip();
    return !chip.present() || (!chip.readProtected() && chip.model()->flashWords != rig.selection.sizes().flashWords);
}

// Predicts the result on an undisturbed line from the chip, the selection and the images. It has
// to be worked out before the command runs, because Program, Erase and Read change the very state
// it looks at.
CommandResult expectedResult(const SoakRig &rig, Command command, bool blankImages)
{
    const Chip &chip = rig.writer.chip();
    const DeviceEntry *entry = rig.device();
    // Program erases first, which takes any lock off.
    const bool fitsAfterErase = entry && chip.present() && chip.model()->flashWords == entry->sizes.flashWords;
    switch (command) {
    case Command::Clear:
        return CommandResult::Done;
    case Command::Erase:
        return eraseRefused(rig) ? CommandResult::DeviceRejected : CommandResult::Done;
    case Command::Program:
        // The images are judged before the chip, so an image that is too large gives
        // ImageDoesNotFit even with an empty socket.
        if (!imagesFitDevice(rig))
            return CommandResult::ImageDoesNotFit;
        if (eraseRefused(rig))
            return CommandResult::DeviceRejected;
        // Reached with a matching chip or a locked one. Take a locked chip of 1,024 words with
        // 4,096 selected: the erase goes ahead, then blank images leave nothing to write and the
        // result is Done, while images with data meet the wrong size and give DeviceRejected.
        return blankImages || fitsAfterErase ? CommandResult::Done : CommandResult::DeviceRejected;
    case Command::Verify:
        if (!imagesFitDevice(rig))
            return CommandResult::ImageDoesNotFit;
        if (!rig.chipAccepted())
            return CommandResult::DeviceRejected;
        // Unlike Program, Verify erases nothing, so a lock still counts against the chip at this
        // point and acceptance must be settled before the contents are compared.
        return rig.chipMatchesImages() ? CommandResult::Done : CommandResult::VerifyMismatch;
    case Command::Read:
    case Command::ReadLockFuse:
    case Command::WriteLockFuse:
        return rig.chipAccepted() ? CommandResult::Done : CommandResult::DeviceRejected;
    }
    return CommandResult::Done;
}

QString rejectionText(const DeviceScene &scene)
{
    // The lock/fuse read puts its own text in place of the check's; the write keeps the check's.
    if (scene.command == Command::ReadLockFuse) {
        // The socket's devices are named only when a chip is there and can be read; an empty
        // socket or a locked chip gets the bare mismatch text.
        const bool wrongSize = scene.chipPresent && !scene.chipReadProtected;
        return QStringLiteral("設定デバイスと、ソケット上のデバイスがミスマッチです。")
               + (wrongSize ? deviceInSocketNote(scene.socketDevices) : QString());
    }
    if (!scene.chipPresent)
        return noChipText();
    // Program is left out because its erase has already taken the lock off. A locked chip it still
    // rejects is of the wrong size, and is reported as the wrong chip below.
    if (scene.chipReadProtected && scene.command != Command::Program)
        return protectedChipText();
    return wrongChipText() + deviceInSocketNote(scene.socketDevices);
}

bool anyFailureText(const test::RecordingReporter &reporter)
{
    // The whole history is searched, not just the text showing at the end, since a closing text
    // may have followed the failure.
    for (const QString &text : reporter.panel1History()) {
        if (isFailureText(text))
            return true;
    }
    for (const auto &message : reporter.messages()) {
        if (isFailureText(message.text))
            return true;
    }
    return false;
}

// Holds the command to the exact prediction and to its exact texts. Call it only when no fault
// struck or the fault was harmless; otherwise scene.expected does not apply.
void checkWholeLine(SoakContext &context, const DeviceScene &scene, CommandResult result)
{
    Checker &check = context.checker;
    const test::RecordingReporter &reporter = context.rig.reporter;
    check.expect(result == scene.expected, "on a whole line a command ends as the chip calls for");
    const QString panel = reporter.panel(StatusPanel::Messages);
    const QString message = reporter.messageText();
    // A refused image needs both signs: the command's own closing text on the panel, and a message
    // that opens with the memory at fault.
    const auto refusedMisfit = [&](const QString &closing, const char *what) {
        check.expect(panel == closing
                         && (message.startsWith(QStringLiteral("FLASH : "))
                             || message.startsWith(QStringLiteral("EEPROM : "))),
                     what);
    };
    switch (scene.command) {
    case Command::Program:
        if (result == CommandResult::ImageDoesNotFit) {
            refusedMisfit(QStringLiteral("プログラミングを中止しました。"),
                          "Program refuses images beyond the device and says which");
            break;
        }
        // The closing text is due for a rejected chip as well as for a good run; only the verdict
        // in the message window depends on Done. With blank images that verdict reports the erase,
        // not a comparison.
        check.expect(panel == QStringLiteral("プログラム終了しました。"), "Program ends with its closing text");
        if (result == CommandResult::Done)
            check.expect(message
                             == (scene.blankImages
                                     ? QStringLiteral("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。")
                                     : kOkVerdict),
                         "a good Program ends with its verdict");
        break;
    case Command::Verify:
        if (result == CommandResult::ImageDoesNotFit) {
            refusedMisfit(QStringLiteral("ベリファイを中止しました。"),
                          "Verify refuses images beyond the device and says which");
            break;
        }
        check.expect(panel == QStringLiteral("ベリファイ終了しました。"), "Verify ends with its closing text");
        if (result == CommandResult::Done)
            check.expect(message == kOkVerdict, "a chip equal to the images verifies OK");
        // Only the opening and an NG are required, because the mismatch may lie in flash, in
        // EEPROM or in both.
        if (result == CommandResult::VerifyMismatch)
            check.expect(message.startsWith(QStringLiteral("ベリファイ　FLASH : "))
                             && message.contains(QStringLiteral("NG")),
                         "a chip unlike the images verifies NG");
        break;
    case Command::Read:
        check.expect(panel == QStringLiteral("リード終了しました。"), "Read ends with its closing text");
        break;
    case Command::Erase:
        // Comparing the two truths catches both errors: a clear reported after a refusal, and a
        // good erase that does not report it.
        check.expect((panel == QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"))
                         == (result == CommandResult::Done),
                     "Erase says the chip is clear when, and only when, it cleared it");
        break;
    case Command::Clear:
        check.expect(panel == QStringLiteral("バッファーをクリアしました。"), "Clear says the buffers are clear");
        break;
    case Command::ReadLockFuse:
        if (result == CommandResult::Done)
            check.expect(message == QStringLiteral("Lock/Fuse bit リードが完了しました。"),
                         "a good lock/fuse read says so");
        break;
    case Command::WriteLockFuse:
        if (result == CommandResult::Done)
            check.expect(message == QStringLiteral("Lock/Fuse bit ライトが完了しました。"),
                         "a good lock/fuse write says so");
        break;
    }
    // Stands after the switch so that it covers each command that can be rejected. The cases
    // therefore leave with break, not return.
    if (result == CommandResult::DeviceRejected)
        check.expect(message == rejectionText(scene), "a refused chip is told why");
}

// The early returns sort the commands: Clear, then a failed Read, then those that must not touch
// the images. What remains below is a Read that ended Done.
void checkImages(SoakContext &context, const DeviceScene &scene, FaultEffect effect, CommandResult result)
{
    Checker &check = context.checker;
    const SoakRig &rig = context.rig;
    const ProgramState &state = rig.state;
    const MemorySizes sizes = rig.selection.sizes();
    if (scene.command == Command::Clear) {
        // Checked over the full length of both buffers, not just the selected device's part, so
        // data left beyond a smaller device would show.
        check.expect(blankOver(state.flashImage, state.flashImage.size())
                         && blankOver(state.eepromImage, state.eepromImage.size()),
                     "Clear leaves both images erased");
        return;
    }
    // Holds under any fault. A Read broken off halfway must not leave a mix of old and new bytes
    // in the images.
    if (scene.command == Command::Read && result != CommandResult::Done) {
        check.expect(state.flashImage == scene.flashImage && state.eepromImage == scene.eepromImage,
                     "a failed Read leaves the images as they were");
        return;
    }
    if (scene.command != Command::Read) {
        check.expect(state.flashImage == scene.flashImage && state.eepromImage == scene.eepromImage,
                     "only Read and Clear change the images");
        return;
    }
    // Everything from the end of the device's part onwards must equal the earlier images. For
    // 4,096 words that is byte 8192 and up.
    const qsizetype flashBytes = 2 * qsizetype(sizes.flashWords);
    const qsizetype eepromBytes = sizes.eepromBytes;
    check.expect(state.flashImage.sliced(flashBytes) == scene.flashImage.sliced(flashBytes)
                     && state.eepromImage.sliced(eepromBytes) == scene.eepromImage.sliced(eepromBytes),
                 "Read changes nothing beyond the device's part");
    // Contents are compared only for a harmless effect: after a fault of uncertain effect, a Read
    // may end Done without its data being vouched for.
    if (effect == FaultEffect::Harmless && result == CommandResult::Done) {
        const Chip &chip = rig.writer.chip();
        bool same = true;
        // Flash words lie high byte first in the image: bytes 0x12 and 0x34 at 2 * word and 2 *
        // word + 1 must match the chip word 0x1234.
        for (int word = 0; word < sizes.flashWords; ++word)
            same = same && chip.readFlashWord(word) == (state.flashByte(2 * word) << 8 | state.flashByte(2 * word + 1));
        for (int address = 0; address < sizes.eepromBytes; ++address)
            same = same && chip.readEeprom(address) == state.eepromByte(address);
        check.expect(same, "a good Read brings the chip into the images");
    }
}

// Compares the chip with its state in the scene. What a writing command should have achieved is
// checked only when it ended Done without a harmful fault; that reading leaves the chip alone is
// checked whatever the fault.
void checkChip(SoakContext &context, const DeviceScene &scene, FaultEffect effect, CommandResult result)
{
    Checker &check = context.checker;
    const SoakRig &rig = context.rig;
    const Chip &chip = rig.writer.chip();
    const bool whole = effect == FaultEffect::Harmless && result == CommandResult::Done;
    // Uses the refusal recorded before the command, since an erase would change the chip and could
    // change the answer. Flash, EEPROM and lock bits are compared together, as an erase touches
    // all three.
    if (effect == FaultEffect::Harmless && scene.eraseRefused
        && (scene.command == Command::Program || scene.command == Command::Erase))
        check.expect(chip.flash() == scene.chipFlash && chip.eeprom() == scene.chipEeprom
                         && chip.lockBits() == scene.chipLockBits,
                     "a chip that is plainly not the selected one is never erased");
    switch (scene.command) {
    case Command::Verify:
    case Command::Read:
    case Command::ReadLockFuse:
    case Command::Clear:
        check.expect(chip.flash() == scene.chipFlash && chip.eeprom() == scene.chipEeprom
                         && chip.lockBits() == scene.chipLockBits,
                     "reading never changes the chip");
        break;
    case Command::Program:
        // Blank images are left out because Program may then end Done on a formerly locked chip of
        // another size, which cannot equal the selected device's images.
        if (whole && !scene.blankImages)
            check.expect(rig.chipMatchesImages(), "a good Program leaves the chip equal to the images");
        break;
    case Command::Erase:
        if (whole && chip.present()) {
            // A newly made chip of the same model serves as the pattern for the erased state, so
            // no sizes or fill values are repeated here.
            const Chip erased(chip.model());
            check.expect(chip.flash() == erased.flash() && chip.eeprom() == erased.eeprom()
                             && chip.lockBits() == Chip::kNoLockBits,
                         "a good Erase leaves the chip erased and unlocked");
        }
        break;
    case Command::WriteLockFuse:
        if (whole) {
            // The expected lock bits are built on a second chip: first the bits from before the
            // command, then the chosen byte programmed over them. The chip model's own rule
            // decides how the two combine, so bits locked earlier are taken into account.
            Chip locked(chip.model());
            locked.setLockBits(scene.chipLockBits);
            locked.programLockBits(scene.lockByteSent);
            check.expect(chip.lockBits() == locked.lockBits(), "a good lock write programs the chosen lock bits");
        }
        break;
    }
}

}

// The enum value is the index, so this list must keep the order of Command and grow with it; a
// missing entry would make at() go out of range.
QString commandName(Command command)
{
    static const QStringList names{QStringLiteral("Program"),        QStringLiteral("Verify"),
                                   QStringLiteral("Read"),           QStringLiteral("Erase"),
                                   QStringLiteral("Clear"),          QStringLiteral("Lock/Fuse READ"),
                                   QStringLiteral("Lock/Fuse WRITE")};
    return names.at(int(command));
}

// Indexed like commandName: the order must follow CommandResult exactly, or the notes would name
// the wrong result.
QString resultName(CommandResult result)
{
    static const QStringList names{QStringLiteral("Done"),           QStringLiteral("WriterNotFound"),
                                   QStringLiteral("DeviceRejected"), QStringLiteral("CommunicationFailed"),
                                   QStringLiteral("VerifyMismatch"), QStringLiteral("ImageDoesNotFit"),
                                   QStringLiteral("Stopped"),        QStringLiteral("PortUnavailable")};
    return names.at(int(result));
}

// Calls the method for the chosen command and keeps just its result. The switch has no default, so
// a compiler that warns about unhandled enum values can point out a new command.
CommandResult run(DeviceCommands &commands, Command command)
{
    switch (command) {
    case Command::Program:
        return commands.program().result;
    case Command::Verify:
        return commands.verify().result;
    case Command::Read:
        return commands.read().result;
    case Command::Erase:
        return commands.erase().result;
    case Command::Clear:
        return commands.clear().result;
    case Command::ReadLockFuse:
        return commands.readLockFuse().result;
    case Command::WriteLockFuse:
        return commands.writeLockFuse().result;
    }
    // Not a command: never counted a success.
    return CommandResult::CommunicationFailed;
}

// Records the state before the command, so it must be built after the choices are set and before
// the command runs. blankImages reads the stored images and expected reads blankImages, so the
// class must declare them in that order. The qualified eraseRefused is needed because the member
// of that name hides the function. A negative lock-bit index counts as entry 0.
DeviceScene::DeviceScene(const SoakRig &rig, Command command)
    : command(command)
    , flashImage(rig.state.flashImage)
    , eepromImage(rig.state.eepromImage)
    , chipFlash(rig.writer.chip().flash())
    , chipEeprom(rig.writer.chip().eeprom())
    , chipLockBits(rig.writer.chip().lockBits())
    , chipPresent(rig.writer.chip().present())
    , chipReadProtected(rig.writer.chip().readProtected())
    , socketDevices(listTextsOfChip(rig.writer.chip()))
    , blankImages(blankOver(flashImage, 2 * qsizetype(rig.selection.sizes().flashWords))
                  && blankOver(eepromImage, rig.selection.sizes().eepromBytes))
    , eraseRefused(zentrik::soak::eraseRefused(rig))
    , lockByteSent(kLockBytes[std::max(0, rig.choices.index(LockFuseChoices::LockBit))])
    , expected(expectedResult(rig, command, blankImages))
{
}

// Checks one finished command against its scene, general rules first. The reporter and the port
// must have been reset just before the command, or texts and waits of an earlier one would be
// judged here.
void checkDeviceCommand(SoakContext &context, const DeviceScene &scene, FaultEffect effect, CommandResult result,
                        double longestSilence)
{
    Checker &check = context.checker;
    const test::RecordingReporter &reporter = context.rig.reporter;
    // Noted before the first expectation, so that any break below prints the result and the wait
    // with it.
    check.note(QStringLiteral("%1 ended %2; on a whole line %3; longest wait %4 s")
                   .arg(commandName(scene.command), resultName(result), resultName(scene.expected))
                   .arg(longestSilence));
    check.expect(longestSilence <= kLongestWait, "no wait outlasts the time-outs");
    for (const QString &text : reporter.panel1History())
        check.expect(isSystemText(text), "status panel 1 shows only the system's texts");
    for (const auto &message : reporter.messages())
        check.expect(isSystemText(message.text), "the message window shows only the system's texts");
    // Either means the fault may or may not have spoiled the command, so its result is not judged;
    // the image and chip checks after the switch still apply.
    switch (effect) {
    case FaultEffect::Harmless:
        checkWholeLine(context, scene, result);
        break;
    case FaultEffect::Fails:
        check.expect(result != CommandResult::Done, "a broken exchange fails the command");
        check.expect(anyFailureText(reporter), "a failed command says it failed");
        break;
    case FaultEffect::Either:
        break;
    }
    checkImages(context, scene, effect, result);
    checkChip(context, scene, effect, result);
}

// Runs one random command, with or without a fault, and checks it. If the fault could do harm, a
// Verify on a clean line follows to show that program and writer have recovered.
void deviceStep(SoakContext &context)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    // The cast relies on the commands being numbered from 0 without gaps up to kCommandCount - 1.
    const Command command = Command(random.below(kCommandCount));
    // Set before the scene is built, which reads the choice for its lock byte. Index 2 comes up in
    // about 80 % of lock writes, and 0 and 1 share the rest.
    if (command == Command::WriteLockFuse)
        rig.choices.setIndex(LockFuseChoices::LockBit, random.chance(0.8) ? 2 : random.below(2));
    const DeviceScene scene(rig, command);

    FaultPlan plan;
    // About half the steps plan no fault, 30 % use the limit of 16 and 20 % that of 600. The small
    // limit favours the opening exchanges, the large one reaches into long transfers.
    if (random.chance(0.5))
        plan = FaultPlan::choose(random, random.chance(0.6) ? 16 : 600);
    context.checker.note(
        QStringLiteral("%1 with %2 at command %3").arg(commandName(command), faultName(plan.fault)).arg(plan.atCommand));

    // From here to disarm the order matters: old texts and waits are dropped, the fault is armed
    // for this command alone, and it is disarmed before anything else talks to the writer.
    rig.reporter.clear();
    rig.port.restart();
    arm(rig.writer, plan);
    const CommandResult result = run(rig.commands, command);
    disarm(rig.writer);
    ++context.tally.deviceCommands;

    // A planned fault may never strike, for instance when the command ends before its turn comes.
    // The step is then judged as undisturbed and the fault is not tallied.
    FaultEffect effect = FaultEffect::Harmless;
    if (plan.struck()) {
        // The effect depends on the command letter that was hit as well as on the fault, so it can
        // be known only after the run.
        effect = effectOf(plan.fault, plan.letter);
        ++context.tally.faultsInjected[faultName(plan.fault)];
        context.checker.note(QStringLiteral("the fault struck command %1").arg(QChar::fromLatin1(plan.letter)));
    }
    checkDeviceCommand(context, scene, effect, result, rig.port.longestSilence());
    rig.clock.advance(kPauseBetweenCommands);
    if (effect == FaultEffect::Harmless)
        return;

    // The line is whole again: the next command finds the writer and works.
    const DeviceScene probe(rig, Command::Verify);
    // Recovery does not have to end Done. The probe was taken after the broken command, so a
    // half-programmed chip is expected to give VerifyMismatch, and an empty socket DeviceRejected.
    rig.reporter.clear();
    rig.port.restart();
    const CommandResult recovered = run(rig.commands, Command::Verify);
    ++context.tally.recoveries;
    // Passing Harmless holds the Verify to the strict whole-line checks, so an effect of the
    // earlier fault that lingers breaks an invariant here.
    checkDeviceCommand(context, probe, FaultEffect::Harmless, recovered, rig.port.longestSilence());
    rig.clock.advance(kPauseBetweenCommands);
}

}
