// SPDX-License-Identifier: MIT
#include "core/appinfo.h"
#include "core/language.h"
#include "core/settingsstore.h"
#include "core/windowcommandline.h"
#include "shell/application.h"
#include "windowbase/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <utility>

namespace {

// --help, --version or else a usage error, in the language installed: 2 for
// the error, as Unix programs end on a wrong command line.
int answer(const zentrik::WindowCommandLine &line)
{
    if (line.help || line.version) {
        const QString text =
            line.help ? zentrik::windowHelpText() : zentrik::versionLine(QStringLiteral("zentrik")) + '\n';
        std::fputs(qUtf8Printable(text), stdout);
        return 0;
    }
    std::fprintf(stderr, "zentrik: %s\n%s\n", qUtf8Printable(line.error), qUtf8Printable(zentrik::windowUsageHint()));
    return 2;
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}

int main(int argc, char *argv[])
{
    // --help and --version are answered before QApplication, which needs a
    // display. The rest is read once QApplication has taken out Qt's own
    // options (-platform, -style, ...).
    const zentrik::WindowCommandLine question = zentrik::parseWindowCommandLine(argumentsOf(argc, argv));
    if (question.help || question.version) {
        QCoreApplication app(argc, argv);
        const zentrik::SettingsStore settings;
        const zentrik::ProgramTexts texts(zentrik::storedLanguage(settings));
        return answer(question);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zentrik::kProgramTitle));
    QApplication::setFont(zentrik::interfaceFont());

    // The language is chosen before the first window is made: a change takes
    // effect at the next start.
    zentrik::SettingsStore settings;
    const zentrik::Language language = zentrik::storedLanguage(settings);
    const zentrik::ProgramTexts texts(language);

    // In Japanese, Qt's own dialog texts (file dialog, message box buttons)
    // should be Japanese too, where Qt's translation is installed; in
    // English they are Qt's own.
    QTranslator qtTexts;
    if (language == zentrik::Language::Japanese
        && qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const zentrik::WindowCommandLine line = zentrik::parseWindowCommandLine(QApplication::arguments());
    if (line.endsAtOnce())
        return answer(line);
    zentrik::ApplicationOptions options;
    options.settings = &settings;
    options.files = line.files;
    options.jobPath = line.jobPath;
    zentrik::Application zentrik(std::move(options));
    if (!zentrik.start()) {
        // A job the running copy did not take: the user is told why, and a
        // station's start-up script sees it failed.
        if (!zentrik.jobRefusal().isEmpty()) {
            std::fprintf(stderr, "zentrik: %s\n", qUtf8Printable(zentrik.jobRefusal()));
            return 1;
        }
        return 0;
    }
    return app.exec();
}
