#include "cli/imagefiles.h"

#include "core/programstate.h"
#include "image/elfreader.h"

#include <QDir>
#include <QFileInfo>

namespace zentrik {

ImageFiles::ImageFiles(ProgramState &state, SettingsStore &settings, Reporter &reporter, Views &views,
                       const QString &codeFile)
    : m_state(state)
    , m_codePath(QFileInfo(codeFile).absoluteFilePath())
    , m_commands(state, settings, reporter, views, *this)
{
}

bool ImageFiles::hasCodeExtension() const
{
    const QString extension = m_codePath.right(4).toLower();
    return extension == QLatin1String(".hex") || extension == QLatin1String(".rom");
}

QString ImageFiles::dataPath() const
{
    return isElfFileName(m_codePath) ? m_codePath : dataFileNameFor(m_codePath);
}

QString ImageFiles::open()
{
    m_failure.clear();
    m_commands.openCodeAndData();
    // Every failed open leaves no code file open.
    if (m_state.codeFileName.isEmpty())
        return tr("cannot open %1").arg(QDir::toNativeSeparators(m_codePath));
    m_dataFound = fileExists(m_state.dataFileName);
    return {};
}

QString ImageFiles::save()
{
    m_failure.clear();
    m_commands.saveCodeAndDataAs();
    if (m_failure.isEmpty())
        return {};
    return QStringLiteral("%1 %2, %3").arg(m_failure, QDir::toNativeSeparators(m_codePath),
                                          QDir::toNativeSeparators(dataPath()));
}

QString ImageFiles::chooseFile(const FileDialogRequest &)
{
    return m_codePath;
}

void ImageFiles::inform(const QString &text)
{
    m_failure = text;
}

void ImageFiles::warn(const QString &title, const QString &text)
{
    m_failure = QStringLiteral("%1: %2").arg(title, text);
}

bool ImageFiles::askOkCancel(const QString &, const QString &)
{
    return true;
}

}
