#include "core/appinfo.h"
#include "core/language.h"
#include "core/settingsstore.h"
#include "shell/application.h"
#include "windowbase/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Words on the command line have no effect.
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

    zentrik::Application zentrik({.settings = &settings});
    if (!zentrik.start())
        return 0;
    return app.exec();
}
