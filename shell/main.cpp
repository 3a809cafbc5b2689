#include "core/appinfo.h"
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

    // The program speaks Japanese, so Qt's own dialog texts (file dialog,
    // message box buttons) should too, where Qt's translation is installed.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    zentrik::Application zentrik;
    if (!zentrik.start())
        return 0;
    return app.exec();
}
