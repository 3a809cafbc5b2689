#include "cli/imagefiles.h"

#include "core/programstate.h"
#include "image/elfreader.h"
#include "image/hexwriter.h"
#include "image/regularfile.h"

#include <QDir>
#include <QFileInfo>

namespace zentrik {

ImageFiles::ImageFiles(ProgramState &state, SettingsStore &settings, Reporter &reporter, Views &views,
                       const QString &codeFile)
    : m_state(state)
    , m_codePath(QFileInfo(codeFile).absoluteFilePath())
    , m_dataPath(isElfFileName(m_codePath) ? m_codePath : findDataFile(m_codePath))
    , m_commands(state, settings, reporter, views, *this)
{
}

bool ImageFiles::hasCodeExtension() const
{
    const QString extension = m_codePath.right(4).toLower();
    return extension == QLatin1String(".hex") || extension == QLatin1String(".rom");
}

QString ImageFiles::open()
{
    m_commands.openCodeAndData();
    // Every failed open leaves no code file open.
    if (m_state.codeFileName.isEmpty()) {
        const QString readFailure = m_commands.lastReadFailure();
        return readFailure.isEmpty() ? tr("%1 を開けません").arg(QDir::toNativeSeparators(m_codePath)) : readFailure;
    }
    m_dataFound = nameExists(m_state.dataFileName);
    return {};
}

QString ImageFiles::save()
{
    return saveFailure(writeHexPair(m_state, m_codePath, m_dataPath));
}

QString ImageFiles::checkSave() const
{
    return saveFailure(checkFilePair(m_codePath, m_dataPath));
}

QString ImageFiles::saveFailure(const SaveResult &result)
{
    if (result.ok())
        return {};
    return tr("%1 : %2 : %3（どちらのファイルも書き換えていません）")
        .arg(hexSaveMessage(result.status), QDir::toNativeSeparators(result.path), result.detail);
}

QString ImageFiles::chooseFile(const FileDialogRequest &)
{
    return m_codePath;
}

}
