// SPDX-License-Identifier: MIT
#include "ops/filecommands.h"

#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "core/settingsstore.h"
#include "core/views.h"
#include "image/droppedfiles.h"
#include "image/hexwriter.h"
#include "image/imagefilenames.h"
#include "image/imagefit.h"
#include "image/imagepair.h"
#include "image/memoryimage.h"
#include "image/regularfile.h"

#include <QDir>
#include <QStringList>

namespace zentrik {

FileCommands::FileCommands(ProgramState &state, const DeviceSelection &selection, SettingsStore &settings,
                           Reporter &reporter, Views &views, FileCommandPrompts &prompts, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_selection(selection)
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
    const QString codePath = chosen.isEmpty() ? m_state.codeFileName : chosen;
    QString dataPath = chosen.isEmpty() ? m_state.dataFileName : findDataFile(chosen);

    if (!codePath.isEmpty() && !nameExists(codePath)) {
        m_state.codeFileName.clear();
        m_state.dataFileName = dataPath;
        setFlashCaption(QStringLiteral("Program : Not found HEX file"));
        clearFlashImage(m_state);
        m_views.refreshFlashView();
        m_reporter.showMessage(MessageMode::Message, tr("指定されたファイルを開くことができませんでした。"));
        return;
    }
    if (!isCodeFileName(codePath)) {
        m_state.codeFileName.clear();
        m_state.dataFileName = dataPath;
        m_reporter.showMessage(MessageMode::Message, tr("指定されたファイルを開くことができませんでした。"));
        return;
    }

    // An ELF file holds the EEPROM image too: no data file is looked for beside it.
    if (isElfFileName(codePath))
        dataPath = codePath;

    // Both files are read before anything is shown: a damaged one leaves the pair as it was.
    const ImagePair pair = openImagePair(ImageFile::named(codePath), ImageFile::named(dataPath), true);
    if (!pair.ok()) {
        reportReadFailure(pair.failure);
        return;
    }
    m_state.codeFileName = codePath;
    m_state.dataFileName = dataPath;
    m_state.flashImage = pair.flashImage;
    m_state.eepromImage = pair.eepromImage;
    showCodeFile(chosen);
    showDataFile(pair.dataFound);
    m_reporter.setStatusText(StatusPanel::Messages, tr("ファイルをオープンしました。"));
}

void FileCommands::reportReadFailure(const QString &message)
{
    m_reporter.setStatusText(StatusPanel::Messages, message);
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
    m_dialogFileName.clear();
    const QString chosen = ask(FileDialogRequest::Kind::Open, tr("コードファイル(*.hex)を開く"), SettingsKeys::kOpenDir,
                               kCodeOpenFilter, kCodeSuffixes);
    const QString codePath = chosen.isEmpty() ? m_state.codeFileName : chosen;

    // A name that is not there changes nothing: Save must not write to it.
    if (!nameExists(codePath))
        return;
    if (!isCodeFileName(codePath)) {
        m_state.codeFileName.clear();
        m_prompts.inform(tr("指定されたファイルを開くことができませんでした。"));
        return;
    }
    const OpenedImage code = openCodeImage(ImageFile::named(codePath));
    if (!code.ok()) {
        reportReadFailure(code.failure);
        return;
    }
    m_state.codeFileName = codePath;
    m_state.flashImage = code.image;
    showCodeFile(chosen);
}

void FileCommands::openData()
{
    m_dialogFileName.clear();
    openDataFile(ask(FileDialogRequest::Kind::Open, tr("データファイル(*.eep)を開く"), SettingsKeys::kOpenDir,
                     kDataOpenFilter, QStringLiteral("eep")));
}

void FileCommands::openDataFile(const QString &chosen)
{
    const QString dataPath = chosen.isEmpty() ? m_state.dataFileName : findDataFile(chosen);
    const OpenedImage data = openDataImage(ImageFile::named(dataPath), true);
    if (!data.ok()) {
        reportReadFailure(data.failure);
        return;
    }
    m_state.dataFileName = dataPath;
    m_state.eepromImage = data.image;
    showDataFile(data.found);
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
        QMetaObject::invokeMethod(
            this, [this, reason = dropped.reason] { m_prompts.inform(reason); }, Qt::QueuedConnection);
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
    m_reporter.setStatusText(StatusPanel::Messages, codeSaved && dataSaved ? tr("ファイルを保存しました．")
                                                                           : pairOutcome(codeSaved, dataSaved));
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
        lost << dataBeyondDevice(m_state, m_selection.sizes(),
                                 {image == Image::Flash ? ImagePart::Flash : ImagePart::Eeprom});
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
    const SaveResult result = image == Image::Flash ? writeFlashHex(m_state, m_selection.sizes(), path)
                                                    : writeEepromHex(m_state, m_selection.sizes(), path);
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
