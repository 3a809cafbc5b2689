// SPDX-License-Identifier: MIT
#include "bench/soak/filesteps.h"

#include "bench/soak/checker.h"
#include "bench/soak/random.h"
#include "bench/soak/soakcontext.h"
#include "bench/soak/soakrig.h"
#include "bench/soak/systemtexts.h"
#include "image/hexreader.h"
#include "image/hexwriter.h"
#include "image/imagefilenames.h"
#include "image/memoryimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace zentrik::soak {

namespace {

// A file's bytes, or nothing when there is no file.
std::optional<QByteArray> contents(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// What the message boxes said since the last time, and the dialogs forgotten.
QStringList takeWarnings(test::ScriptedPrompts &prompts)
{
    QStringList texts = prompts.informed;
    for (const test::ScriptedPrompts::Box &box : prompts.warnings)
        texts << box.second;
    prompts.informed.clear();
    prompts.warnings.clear();
    prompts.questions.clear();
    prompts.requests.clear();
    prompts.answers.clear();
    return texts;
}

void checkTexts(SoakContext &context, const QStringList &warnings)
{
    for (const QString &text : warnings)
        context.checker.expect(isSystemText(text), "file warnings are the system's texts");
    for (const QString &text : context.rig.reporter.panel1History())
        context.checker.expect(isSystemText(text), "status panel 1 shows only the system's texts");
    for (const auto &message : context.rig.reporter.messages())
        context.checker.expect(isSystemText(message.text), "the message window shows only the system's texts");
}

// Saving: each file is afterwards the old one or the whole new one, the
// images stay, and a warning comes exactly when a file is not the new one.
struct SaveScene
{
    QString codePath;
    QString dataPath;
    std::optional<QByteArray> oldCode;
    std::optional<QByteArray> oldData;
    QByteArray newCode;
    QByteArray newData;
    QByteArray flashImage;
    QByteArray eepromImage;

    SaveScene(const SoakRig &rig, const QString &code, const QString &data)
        : codePath(code)
        , dataPath(data)
        , oldCode(contents(code))
        , oldData(contents(data))
        , newCode(flashHexText(rig.state.flashImage, rig.selection.sizes().flashWords))
        , newData(eepromHexText(rig.state.eepromImage, rig.selection.sizes().eepromBytes))
        , flashImage(rig.state.flashImage)
        , eepromImage(rig.state.eepromImage)
    {
    }

    void check(SoakContext &context, const QStringList &warnings, bool mustSucceed) const
    {
        Checker &check = context.checker;
        const std::optional<QByteArray> code = contents(codePath);
        const std::optional<QByteArray> data = contents(dataPath);
        const auto size = [](const std::optional<QByteArray> &bytes) {
            return bytes ? QString::number(bytes->size()) : QStringLiteral("none");
        };
        check.note(QStringLiteral("code file: %1 bytes before, %2 now, %3 new; data file: %4 before, %5 now, %6 new")
                       .arg(size(oldCode), size(code))
                       .arg(newCode.size())
                       .arg(size(oldData), size(data))
                       .arg(newData.size()));
        check.expect(code == oldCode || code == newCode, "the code file is the old one or the whole new one");
        check.expect(data == oldData || data == newData, "the data file is the old one or the whole new one");
        const bool bothNew = code == newCode && data == newData;
        check.expect(bothNew == warnings.isEmpty(), "a save warns exactly when a file was not written");
        if (mustSucceed)
            check.expect(bothNew, "a save into a sound directory writes both files");
        check.expect(context.rig.state.flashImage == flashImage && context.rig.state.eepromImage == eepromImage,
                     "saving never changes the images");
        checkTexts(context, warnings);
    }
};

void saveAs(SoakContext &context, FilePlaces &places)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    const QString name = QStringLiteral("ソーク %1.hex").arg(context.tally.fileCommands);
    QString code = places.good() + QLatin1Char('/') + name;
    QString kind = QStringLiteral("new pair");
    bool mustSucceed = true;
    const int roll = random.below(100);
    if (roll < 30 && !places.saved.isEmpty()) {
        code = random.pick(places.saved);
        kind = QStringLiteral("over an existing pair");
    } else if (roll < 45) {
        code = places.vanished() + QLatin1Char('/') + name;
        kind = QStringLiteral("into a vanished directory");
        mustSucceed = false;
    } else if (roll < 60 && !places.full().isEmpty()) {
        code = places.full() + QLatin1Char('/') + name;
        kind = QStringLiteral("onto a full disk");
        mustSucceed = false;
    } else if (roll < 68) {
        code = places.good() + QStringLiteral("/フォルダ.hex");
        QDir().mkpath(code);
        kind = QStringLiteral("over a directory");
        mustSucceed = false;
    }
    if (!mustSucceed)
        ++context.tally.fileFaults[kind];
    const SaveScene scene(rig, code, dataFileNameFor(code));
    context.checker.note(QStringLiteral("save as, %1: %2").arg(kind, code));
    rig.prompts.answers = {code};
    rig.files.saveCodeAndDataAs();
    scene.check(context, takeWarnings(rig.prompts), mustSucceed);
    if (mustSucceed && !places.saved.contains(code))
        places.saved << code;
}

void saveBack(SoakContext &context)
{
    SoakRig &rig = context.rig;
    context.checker.note(QStringLiteral("save back to %1").arg(rig.state.codeFileName));
    if (rig.state.codeFileName.isEmpty()) {
        rig.files.save();
        context.checker.expect(rig.reporter.messageText() == QStringLiteral("ファイルがオープンされていません．"),
                               "saving with no file open says so");
        checkTexts(context, takeWarnings(rig.prompts));
        return;
    }
    const SaveScene scene(rig, rig.state.codeFileName, rig.state.dataFileName);
    rig.files.save();
    const QStringList warnings = takeWarnings(rig.prompts);
    scene.check(context, warnings, false);
    const QString saidText = warnings.isEmpty() ? QStringLiteral("ファイルを保存しました．")
                                                : QStringLiteral("ファイル保存できませんでした。");
    context.checker.expect(rig.reporter.panel(StatusPanel::Messages) == saidText,
                           "Save says whether both files were saved");
}

// A copy of a saved pair with one file damaged the way files get damaged.
QString damagedCopy(SoakContext &context, const QString &code)
{
    Random &random = context.random;
    const QString copy = QFileInfo(code).path() + QStringLiteral("/damaged %1.hex").arg(context.tally.fileCommands);
    QByteArray codeBytes = contents(code).value_or(QByteArray());
    QByteArray dataBytes = contents(dataFileNameFor(code)).value_or(QByteArray());
    QByteArray &victim = random.chance(0.5) || dataBytes.isEmpty() ? codeBytes : dataBytes;
    const qsizetype at = victim.isEmpty() ? 0 : random.below(int(victim.size()));
    switch (random.below(5)) {
    case 0:
        if (!victim.isEmpty())
            victim[at] = char(random.between(0x20, 0x7E));
        break;
    case 1:
        victim.truncate(at);
        break;
    case 2:
        victim.insert(at, "junk\r\n");
        break;
    case 3:
        victim.insert(0, ":02000004FFFFFC\r\n");  // a base far past either image
        break;
    default:
        victim.append(":10FFF800000102030405060708090A0B0C0D0E0F80\r\n");
        break;
    }
    ++context.tally.fileFaults[QStringLiteral("damaged file")];
    writeFile(copy, codeBytes);
    writeFile(dataFileNameFor(copy), dataBytes);
    return copy;
}

// What opening the pair must give: the reader's images of both files (the
// EEPROM erased when there is no data file), or, when either file fails,
// the program as it was.
void checkOpen(SoakContext &context, const ProgramState &before, const QString &codePath, const QString &dataPath)
{
    Checker &check = context.checker;
    const ProgramState &state = context.rig.state;
    if (!QFileInfo(codePath).isFile()) {
        check.expect(state.codeFileName.isEmpty() && state.eepromImage == before.eepromImage
                         && state.flashImage == ProgramState().flashImage,
                     "a missing code file clears the flash image only");
        return;
    }
    ProgramState read = before;
    clearFlashImage(read);
    clearEepromImage(read);
    const bool codeFailed = readFlashHex(read.flashImage, codePath).failed();
    const bool dataFailed = QFileInfo(dataPath).isFile() && readEepromHex(read.eepromImage, dataPath).failed();
    if (codeFailed || dataFailed) {
        check.expect(state.flashImage == before.flashImage && state.eepromImage == before.eepromImage,
                     "an open that fails leaves both images as they were");
        check.expect(state.codeFileName == before.codeFileName && state.dataFileName == before.dataFileName,
                     "an open that fails leaves the file names as they were");
        check.expect(isFailureText(context.rig.reporter.panel(StatusPanel::Messages)), "an open that fails says so");
        return;
    }
    check.expect(state.flashImage == read.flashImage && state.eepromImage == read.eepromImage,
                 "an open fills the images from both files");
    check.expect(state.codeFileName == codePath && state.dataFileName == dataPath, "an open keeps the pair's names");
    check.expect(context.rig.reporter.panel(StatusPanel::Messages) == QStringLiteral("ファイルをオープンしました。"),
                 "an open says so");
}

void open(SoakContext &context, FilePlaces &places)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    const ProgramState before = rig.state;
    QString code = places.good() + QStringLiteral("/ありません.hex");
    const int roll = random.below(100);
    if (roll < 40 && !places.saved.isEmpty())
        code = random.pick(places.saved);
    else if (roll < 75 && !places.saved.isEmpty())
        code = damagedCopy(context, random.pick(places.saved));
    else if (roll < 85)
        ++context.tally.fileFaults[QStringLiteral("missing file")];
    else
        code = QString();  // a reload of whatever is open
    context.checker.note(QStringLiteral("open %1").arg(code.isEmpty() ? QStringLiteral("(reload)") : code));

    const QString opened = code.isEmpty() ? rig.state.codeFileName : code;
    const QString openedData = code.isEmpty() ? rig.state.dataFileName : dataFileNameFor(code);
    if (code.isEmpty()) {
        rig.files.reload();
    } else {
        rig.prompts.answers = {code};
        rig.files.openCodeAndData();
    }
    checkTexts(context, takeWarnings(rig.prompts));
    if (opened.isEmpty()) {
        context.checker.expect(rig.state.flashImage == before.flashImage && rig.state.eepromImage == before.eepromImage,
                               "a reload with nothing open changes nothing");
        return;
    }
    checkOpen(context, before, opened, openedData);
}

// Address and data as typed: mostly sound hexadecimal in either case,
// sometimes not.
QString typedHex(Random &random, int limit)
{
    if (random.chance(0.15)) {
        static const QList<QString> junk{QString(),
                                         QStringLiteral("G"),
                                         QStringLiteral("1G"),
                                         QStringLiteral(" 1"),
                                         QStringLiteral("12345"),
                                         QStringLiteral("ｆｆ"),
                                         QStringLiteral("-1")};
        return random.pick(junk);
    }
    QString text = QString::number(random.below(std::max(limit, 1)), 16);
    if (random.chance(0.3))
        text = text.rightJustified(4, QLatin1Char('0'));
    return random.chance(0.5) ? text.toUpper() : text;
}

// The value the editor takes from a field: its first four characters as
// hexadecimal, either case; nothing when one of them is not a digit.
std::optional<int> fieldValue(const QString &text)
{
    const QString digits = text.left(4).toUpper();
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    for (QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    }
    return ok ? std::optional<int>(value) : std::nullopt;
}

}

void fileStep(SoakContext &context, FilePlaces &places)
{
    context.rig.reporter.clear();
    takeWarnings(context.rig.prompts);
    ++context.tally.fileCommands;
    const int roll = context.random.below(100);
    if (roll < 45)
        saveAs(context, places);
    else if (roll < 55)
        saveBack(context);
    else
        open(context, places);
}

void editStep(SoakContext &context)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    ProgramState &state = rig.state;
    ++context.tally.bufferEdits;
    const bool flash = random.chance(0.5);
    const int size = flash ? rig.selection.sizes().flashWords : rig.selection.sizes().eepromBytes;
    const QString address = typedHex(random, size + size / 8 + 1);
    const QString data = typedHex(random, flash ? 0x10000 : 0x100);
    const bool write = random.chance(0.7);
    context.checker.note(QStringLiteral("buffer %1 %2 at %3: %4")
                             .arg(write ? QStringLiteral("write") : QStringLiteral("read"),
                                  flash ? QStringLiteral("PROGRAM") : QStringLiteral("EEPROM"), address, data));

    rig.reporter.clear();
    QByteArray flashImage = state.flashImage;
    QByteArray eepromImage = state.eepromImage;
    rig.editor.setTarget(flash ? BufferEditor::Target::Program : BufferEditor::Target::Eeprom);
    rig.editor.setAddressText(address);
    rig.editor.setDataText(data);
    if (write)
        rig.editor.write();
    else
        rig.editor.read();

    const std::optional<int> at = fieldValue(address);
    const std::optional<int> value = fieldValue(data);
    if (write && at && value && *at < size) {
        if (flash) {
            flashImage[2 * *at] = char(*value >> 8);
            flashImage[2 * *at + 1] = char(*value & 0xFF);
        } else {
            eepromImage[*at] = char(*value & 0xFF);
        }
    }
    context.checker.expect(state.flashImage == flashImage && state.eepromImage == eepromImage,
                           "the buffer editor changes the addressed entry and nothing else");
    checkTexts(context, {});
}

}
