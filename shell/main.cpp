#include "core/appinfo.h"
#include "shell/application.h"
#include "shell/fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Words on the command line have no effect.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zentrik::kProgramTitle));
    QApplication::setFont(zentrik::interfaceFont());

    zentrik::Application zentrik;
    if (!zentrik.start())
        return 0;
    return app.exec();
}
