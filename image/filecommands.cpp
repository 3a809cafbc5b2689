// SPDX-License-Identifier: MIT
#include "image/filecommands.h"

#include "core/programstate.h"
#include "core/reporter.h"
#include "core/settingsstore.h"
#include "core/views.h"
#include "image/droppedfiles.h"
#include "image/elfreader.h"
#include "image/hexreader.h"
#include "image/hexwriter.h"
#include "image/imagefit.h"
#include "image/memoryimage.h"
#include "image/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zentrik {

namespace {

// avr-gcc's ELF files come after the HEX files' own entries.
const QString kCodeOpenFilter = QStringLiteral("Hex File|*.hex;*.rom|All Files|*.*|ELF File|*.elf|");
const QString kDataOpenFilter = QStringLiteral("eep File|*.eep|All Files|*.*|");
const QString kCodeSaveFilter = QStringLiteral("Hex File|*.HEX|All Files|*.*|");
const QString kDataSaveFilter = QStringLiteral("Eep File|*.eep|All Files|*.*|");
// A typed name without an extension is looked for as .hex, then as .rom.
const QString kCodeSuffixes = QStringLiteral("hex;rom");

// What an open command puts back when a file turns out to be damaged.
struct Snapshot
{
    QString codeFileName;
    QString dataFileName;
    QByteArray flashImage;
    QByteArray eepromImage;

    explicit Snapshot(const ProgramState &state)
        : codeFileName(state.codeFileName)
        , dataFileName(state.dataFileName)
        , flashImage(state.flashImage)
        , eepromImage(state.eepromImage)
    {
    }

    void restore(ProgramState &state) const
    {
        state.codeFileName = codeFileName;
        state.dataFileName = dataFileName;
        state.flashImage = flashImage;
        state.eepromImage = eepromImage;
    }
};

}

bool isCodeFileName(const QString &path)
{
    const QString extension = path.right(4).toLower();
    return extension == QLatin1String(".hex") || extension == QLatin1String(".rom") || isElfFileName(path);
}

bool isDataFileName(const QString &path)
{
    return path.right(4).toLower() == QLatin1String(".eep");
}

QString dataFileNameFor(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype extensionLength = dot < 0 ? -1 : name.size() - dot - 1;
    if (extensionLength == 3)
        return path.chopped(3) + QStringLiteral("eep");
    // Cutting three characters off any other name would eat into the name
    // itself, or into the directory, and save beside the wrong file.
    if (dot <= 0)
        return path + QStringLiteral(".eep");
    return path.chopped(extensionLength) + QStringLiteral("eep");
}

QString findDataFile(const QString &codePath)
{
    const QString expected = dataFileNameFor(codePath);
    if (expected.isEmpty() || nameExists(expected))
        return expected;
    // BLINK.HEX beside BLINK.EEP: on a file system that tells letter cases
    // apart, the one name that differs only in case is the file meant.
    const QString expectedName = QFileInfo(expected).fileName();
    const QString folder = expected.chopped(expectedName.size());
    const QStringList names = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList sameButCase;
    for (const QString &name : names) {
        if (name.compare(expectedName, Qt::CaseInsensitive) == 0)
            sameButCase << name;
    }
    return sameButCase.size() == 1 ? folder + sameButCase.constFirst() : expected;
}

QString withDefaultSuffix(const QString &path, const QString &suffixes)
{
    const QStringList candidates = suffixes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (candidates.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')) || !QFileInfo(path).suffix().isEmpty())
        return path;
    for (const QString &suffix : candidates) {
        const QString named = path + QLatin1Char('.') + suffix;
        if (nameExists(named))
            return named;
    }
    return path + QLatin1Char('.') + candidates.constFirst();
}

QString directoryOf(const QString &path)
{
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator);
}

QString qtFileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

FileCommands::FileCommands(ProgramState &state, SettingsStore &settings, Reporter &reporter, Views &views,
                           FileCommandPrompts &prompts, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_settings(settings)
    , m_reporter(reporter)
    , m_views(views)
    , m_prompts(prompts)
{
}

void FileCommands::openCodeAndData()
{
    openCodeAndDataFile(ask(FileDialogRequest::Kind::Open, tr("コードファイル ＆ データファイルを開く"),
                            SettingsKeys::kOpenDir, kCodeOpenFilter, kCodeSuffixes));
}

void FileCommands::openCodeAndDataFile(const QString &chosen)
{
    const Snapshot before(m_state);
    m_readFailure.clear();
    if (!chosen.isEmpty()) {
        m_state.codeFileName = chosen;
        m_state.dataFileName = findDataFile(chosen);
    }

    if (!m_state.codeFileName.isEmpty() && !nameExists(m_state.codeFileName)) {
        m_state.codeFileName.clear();
        setFlashCaption(QStringLiteral("Program : Not found HEX file"));
        clearFlashImage(m_state);
        m_views.refreshFlashView();
        m_reporter.showMessage(MessageMode::Message, tr("指定されたファイルを開くことができませんでした。"));
        return;
    }
    if (!isCodeFileName(m_state.codeFileName)) {
        m_state.codeFileName.clear();
        m_reporter.showMessage(MessageMode::Message, tr("指定されたファイルを開くことができませんでした。"));
        return;
    }

    // An ELF file holds the EEPROM image too: no data file is looked for beside it.
    if (isElfFileName(m_state.codeFileName))
        m_state.dataFileName = m_state.codeFileName;

    // Both files are read before anything is shown: a damaged one leaves the pair as it was.
    if (!loadInto(Image::Flash, m_state.codeFileName)) {
        before.restore(m_state);
        return;
    }
    const DataFile data = loadDataFile();
    if (data == DataFile::Damaged) {
        before.restore(m_state);
        return;
    }

    showCodeFile(chosen);
    showDataFile(data == DataFile::Loaded);
    m_reporter.setStatusText(StatusPanel::Messages, tr("ファイルをオープンしました。"));
}

// The code file is in the image: its caption, its view, and the folder it
// was chosen from for the next open dialog.
void FileCommands::showCodeFile(const QString &chosen)
{
    setFlashCaption(QStringLiteral("Program : ") + m_state.codeFileName);
    m_views.refreshFlashView();
    if (!chosen.isEmpty())
        m_settings.save(SettingsKeys::kOpenDir, directoryOf(chosen));
}

void FileCommands::openCode()
{
    const Snapshot before(m_state);
    m_readFailure.clear();
    m_dialogFileName.clear();
    const QString chosen = ask(FileDialogRequest::Kind::Open, tr("コードファイル(*.hex)を開く"), SettingsKeys::kOpenDir,
                               kCodeOpenFilter, kCodeSuffixes);
    if (!chosen.isEmpty())
        m_state.codeFileName = chosen;

    // A name that is not there changes nothing: Save must not write to it.
    if (!nameExists(m_state.codeFileName)) {
        before.restore(m_state);
        return;
    }
    if (!isCodeFileName(m_state.codeFileName)) {
        m_state.codeFileName.clear();
        m_prompts.inform(tr("指定されたファイルを開くことができませんでした。"));
        return;
    }
    if (!loadInto(Image::Flash, m_state.codeFileName)) {
        before.restore(m_state);
        return;
    }
    showCodeFile(chosen);
}

void FileCommands::openData()
{
    m_dialogFileName.clear();
    openDataFile(ask(FileDialogRequest::Kind::Open, tr("データファイル(*.eep)を開く"), SettingsKeys::kOpenDir, kDataOpenFilter,
                     QStringLiteral("eep")));
}

void FileCommands::openDataFile(const QString &chosen)
{
    const Snapshot before(m_state);
    m_readFailure.clear();
    if (!chosen.isEmpty())
        m_state.dataFileName = findDataFile(chosen);

    const DataFile data = loadDataFile();
    if (data == DataFile::Damaged) {
        before.restore(m_state);
        return;
    }
    showDataFile(data == DataFile::Loaded);
}

void FileCommands::openDroppedFiles(const QStringList &paths)
{
    const DroppedFiles dropped = DroppedFiles::of(paths);
    switch (dropped.kind) {
    case DroppedFiles::Kind::None:
        return;
    case DroppedFiles::Kind::Code:
    case DroppedFiles::Kind::Pair:
        // The pair's data file is the one found beside the code file.
        openCodeAndDataFile(dropped.path);
        return;
    case DroppedFiles::Kind::Data:
        openDataFile(dropped.path);
        return;
    case DroppedFiles::Kind::Refused:
        // After the drop has ended: a box held open inside it would keep the
        // program the files came from waiting.
        QMetaObject::invokeMethod(this, [this, reason = dropped.reason] { m_prompts.inform(reason); },
                                  Qt::QueuedConnection);
        return;
    }
}

void FileCommands::reload()
{
    // No answer keeps both file names, as a dialog cancelled at Open does.
    openCodeAndDataFile(QString());
}

void FileCommands::save()
{
    if (m_state.codeFileName.isEmpty()) {
        m_reporter.showMessage(MessageMode::Message, tr("ファイルがオープンされていません．"));
        m_reporter.setStatusText(StatusPanel::Messages, tr("ファイルがオープンされていません"));
        return;
    }
    // Images read from an ELF file are saved as the HEX pair, under names the
    // user confirms: HEX text never replaces the ELF file, nor, unasked, a
    // HEX pair the toolchain left beside it. The ELF file may be the data
    // file alone, when a HEX code file was opened after it.
    const bool codeFromElf = isElfFileName(m_state.codeFileName);
    if (codeFromElf || isElfFileName(m_state.dataFileName)) {
        m_dialogFileName = codeFromElf ? m_state.codeFileName.chopped(3) + QStringLiteral("hex") : m_state.codeFileName;
        saveCodeAndDataAs();
        return;
    }
    if (!acceptLoss({Image::Flash, Image::Eeprom}))
        return;
    m_state.codeSaveName = m_state.codeFileName;
    m_state.dataSaveName = m_state.dataFileName;
    const bool codeSaved = writeHex(Image::Flash);
    const bool dataSaved = writeHex(Image::Eeprom);
    m_reporter.setStatusText(StatusPanel::Messages, codeSaved && dataSaved ? tr("ファイルを保存しました．") : pairOutcome(codeSaved, dataSaved));
}

QString FileCommands::shownSaveName(const QString &path)
{
    // Only the data file can be without a name: Save after Open code alone.
    return path.isEmpty() ? tr("（名前のないデータファイル）") : QDir::toNativeSeparators(path);
}

// Which of the pair was written and which not; the writers' boxes said why.
QString FileCommands::pairOutcome(bool codeSaved, bool dataSaved) const
{
    const QString code = shownSaveName(m_state.codeSaveName);
    const QString data = shownSaveName(m_state.dataSaveName);
    if (codeSaved || dataSaved)
        return tr("ファイル保存できませんでした。 : %1（%2 は保存しました．）")
            .arg(codeSaved ? data : code, codeSaved ? code : data);
    return tr("ファイル保存できませんでした。 : %1 , %2").arg(code, data);
}

void FileCommands::saveCodeAndDataAs()
{
    saveAs(tr("コードファイル ＆ データファイルの保存"), kCodeSaveFilter, QStringLiteral("hex"),
           {Image::Flash, Image::Eeprom});
}

void FileCommands::saveCodeAs()
{
    m_dialogFileName = QStringLiteral("*.hex");
    saveAs(tr("コードファイル(*.hex)の保存"), kCodeSaveFilter, QStringLiteral("hex"), {Image::Flash});
}

void FileCommands::saveDataAs()
{
    m_dialogFileName = QStringLiteral("*.eep");
    saveAs(tr("データファイル(*.eep)の保存"), kDataSaveFilter, QStringLiteral("eep"), {Image::Eeprom});
}

void FileCommands::saveAs(const QString &title, const QString &filter, const QString &defaultSuffix,
                          std::initializer_list<Image> images)
{
    const QString chosen = ask(FileDialogRequest::Kind::Save, title, SettingsKeys::kSaveDir, filter, defaultSuffix);
    if (chosen.isEmpty())
        return;
    if (isElfFileName(chosen) && *images.begin() == Image::Flash) {
        m_prompts.warn(hexSaveTitle(), tr("ELF ファイルには保存できません。HEX ファイルの名前を指定してください。"));
        return;
    }
    const bool pair = images.size() == 2;
    // One name for both would write the data over the code just saved.
    if (pair && findDataFile(chosen).compare(chosen, Qt::CaseInsensitive) == 0) {
        m_prompts.warn(hexSaveTitle(),
                       tr("データファイルがコードファイルと同じ名前 %1 になるため保存できません。別の名前を指定してください。")
                           .arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    for (Image image : images)
        saveName(image) = image == Image::Flash ? chosen : findDataFile(chosen);
    // Asked once, for the first file: a data file saved beside its code file goes with it.
    if (!confirmOverwrite(saveName(*images.begin())) || !acceptLoss(images))
        return;
    m_settings.save(SettingsKeys::kSaveDir, directoryOf(chosen));
    bool codeSaved = true;
    bool dataSaved = true;
    for (Image image : images)
        (image == Image::Flash ? codeSaved : dataSaved) = writeHex(image);
    if (pair && !(codeSaved && dataSaved))
        m_reporter.setStatusText(StatusPanel::Messages, pairOutcome(codeSaved, dataSaved));
}

bool FileCommands::acceptLoss(std::initializer_list<Image> images)
{
    QStringList lost;
    for (Image image : images)
        lost << dataBeyondDevice(m_state, {image == Image::Flash ? ImagePart::Flash : ImagePart::Eeprom});
    return lost.isEmpty()
        || m_prompts.askYesNo(hexSaveTitle(),
                              tr("デバイスの容量を超えるデータは保存されず、ファイルから失われます。\n%1\n保存しますか？")
                                  .arg(lost.join(QLatin1Char('\n'))));
}

QString FileCommands::ask(FileDialogRequest::Kind kind, const QString &title, SettingsKey directoryKey,
                          const QString &filter, const QString &defaultSuffix)
{
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.directory = m_settings.read(directoryKey);
    request.filter = qtFileFilter(filter);
    request.defaultSuffix = defaultSuffix;
    request.fileName = m_dialogFileName;
    const QString chosen = m_prompts.chooseFile(request);
    if (!chosen.isEmpty())
        m_dialogFileName = chosen;
    return chosen;
}

bool FileCommands::loadInto(Image image, const QString &path)
{
    const bool flash = image == Image::Flash;
    if (flash)
        clearFlashImage(m_state);
    else
        clearEepromImage(m_state);
    const auto reported = [this](const auto &result) {
        if (result.failed()) {
            m_readFailure = result.message;
            m_reporter.setStatusText(StatusPanel::Messages, result.message);
        }
        return !result.failed();
    };
    // An ELF file holds both images; each HEX file one.
    if (isElfFileName(path))
        return reported(flash ? readFlashElf(m_state, path) : readEepromElf(m_state, path));
    return reported(flash ? readFlashHex(m_state, path) : readEepromHex(m_state, path));
}

FileCommands::DataFile FileCommands::loadDataFile()
{
    // Only a data file that is not there is "not found"; one that is there
    // and cannot be read fails the open like a damaged one.
    if (!nameExists(m_state.dataFileName)) {
        clearEepromImage(m_state);
        return DataFile::Missing;
    }
    return loadInto(Image::Eeprom, m_state.dataFileName) ? DataFile::Loaded : DataFile::Damaged;
}

void FileCommands::showDataFile(bool found)
{
    setEepromCaption(found ? QStringLiteral("EEPROM : ") + m_state.dataFileName
                                                      : QStringLiteral("EEPROM memory : Not found EEP file"));
    m_views.refreshEepromView();
}

QString &FileCommands::saveName(Image image)
{
    return image == Image::Flash ? m_state.codeSaveName : m_state.dataSaveName;
}

bool FileCommands::writeHex(Image image)
{
    const QString &path = saveName(image);
    const SaveResult result = image == Image::Flash ? writeFlashHex(m_state, path) : writeEepromHex(m_state, path);
    if (!result.ok())
        m_prompts.warn(hexSaveTitle(), hexSaveFailure(result, shownSaveName(path)));
    return result.ok();
}

bool FileCommands::confirmOverwrite(const QString &path)
{
    return !nameExists(path) || m_prompts.askOkCancel(tr("ファイル保存"), tr("ファイルが存在します。上書きしますか？"));
}

void FileCommands::setFlashCaption(const QString &caption)
{
    m_flashCaption = caption;
    emit flashCaptionChanged(caption);
}

void FileCommands::setEepromCaption(const QString &caption)
{
    m_eepromCaption = caption;
    emit eepromCaptionChanged(caption);
}

}
