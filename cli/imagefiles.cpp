// SPDX-License-Identifier: MIT
#include "cli/imagefiles.h"

#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "image/hexwriter.h"
#include "image/imagefilenames.h"
#include "image/regularfile.h"
#include "image/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace zentrik {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

}

ImageFiles::ImageFiles(ProgramState &state, const DeviceSelection &selection, Reporter &reporter,
                       const CliOptions &options)
    : m_state(state)
    , m_selection(selection)
    , m_reporter(reporter)
    , m_options(options)
{
    const bool stream = usesStandardStream(options);
    m_codePath = stream ? kStandardStream : QFileInfo(options.file).absoluteFilePath();
    m_elf =
        options.command != CliCommand::Read
        && (options.format == ImageFormat::Elf || (options.format == ImageFormat::ByName && isElfFileName(m_codePath)));
    if (!options.dataFile.isEmpty())
        m_dataPath = QFileInfo(options.dataFile).absoluteFilePath();
    else if (m_elf)
        m_dataPath = m_codePath;
    else if (!stream)
        m_dataPath = findDataFile(m_codePath);
}

QString ImageFiles::open()
{
    QString error = nameReason();
    if (error.isEmpty()) {
        const ImagePair pair = openImagePair(codeFile(), dataFile(), m_options.dataFile.isEmpty());
        error = pair.failure;
        if (pair.ok()) {
            m_state.flashImage = pair.flashImage;
            m_state.eepromImage = pair.eepromImage;
            m_dataFound = pair.dataFound;
        }
    }
    if (!error.isEmpty()) {
        m_reporter.setStatusText(StatusPanel::Messages, error);
        return error;
    }
    m_reporter.setStatusText(StatusPanel::Messages, tr("ファイルをオープンしました。"));
    return {};
}

ImageFile ImageFiles::codeFile() const
{
    if (m_codePath == kStandardStream)
        return {tr("標準入力"), m_options.codeText, m_elf};
    return {m_codePath, std::nullopt, m_elf};
}

ImageFile ImageFiles::dataFile() const
{
    if (m_dataPath == kStandardStream)
        return codeFile();
    // The code file as its own data file is read as ELF, as is a named data
    // file ending in .elf; the one found beside a HEX code file is HEX.
    const bool elf = m_dataPath == m_codePath || (!m_options.dataFile.isEmpty() && isElfFileName(m_dataPath));
    return {m_dataPath, std::nullopt, elf};
}

QString ImageFiles::nameReason() const
{
    if (m_codePath == kStandardStream)
        return {};
    const QString suffix = QFileInfo(m_codePath).suffix();
    const QString what = suffix.isEmpty() ? tr("拡張子のない名前") : tr("拡張子 .%1").arg(suffix);
    if (m_options.command == CliCommand::Read) {
        // HEX text never goes under an ELF file's name.
        if (isElfFileName(m_codePath))
            return tr("%1 : ELF ファイルは書き込みません。保存先には Intel HEX の名前（.hex、.rom）を指定してください。")
                .arg(shown(m_codePath));
        if (m_options.format == ImageFormat::ByName && !isHexCodeFileName(m_codePath))
            return tr("%1 : %2 はコードファイルの拡張子（.hex、.rom）ではありません。Intel HEX で保存するなら --format ihex を指定してください。")
                .arg(shown(m_codePath), what);
        return {};
    }
    // A missing file is the reader's to report; a file that is there is refused for its name.
    if (m_options.format == ImageFormat::ByName && nameExists(m_codePath) && !isCodeFileName(m_codePath))
        return tr("%1 : %2 はコードファイルの拡張子（.hex、.rom、.elf）ではありません。Intel HEX ファイルなら --format ihex を指定してください。")
            .arg(shown(m_codePath), what);
    return {};
}

QString ImageFiles::checkSaveTargets() const
{
    const QString error = nameReason();
    if (!error.isEmpty() || m_dataPath.isEmpty())
        return error;
    // A target that cannot be written is refused before the chip is read, not after.
    return saveFailure(m_codePath == kStandardStream ? checkFilePair(m_dataPath, m_dataPath)
                                                     : checkFilePair(m_codePath, m_dataPath));
}

QString ImageFiles::saveFailure(const SaveResult &result) const
{
    if (result.ok())
        return {};
    return (m_codePath == kStandardStream ? tr("%1 : %2 : %3（標準出力には何も書いていません）")
                                          : tr("%1 : %2 : %3（どちらのファイルも書き換えていません）"))
        .arg(hexSaveMessage(result.status), shown(result.path), result.detail);
}

QString ImageFiles::save(QIODevice &out)
{
    if (m_codePath != kStandardStream)
        return saveFailure(writeHexPair(m_state, m_selection.sizes(), m_codePath, m_dataPath));
    if (!m_dataPath.isEmpty()) {
        const QString error = saveFailure(writeEepromHex(m_state, m_selection.sizes(), m_dataPath));
        if (!error.isEmpty())
            return error;
    }
    const QByteArray text = flashHexText(m_state.flashImage, m_selection.sizes().flashWords);
    if (out.write(text) != text.size())
        return tr("標準出力に書き込めません: %1").arg(out.errorString());
    return {};
}

}
