// SPDX-License-Identifier: MIT
#include "core/appinfo.h"
#include "core/language.h"
#include "sim/chipstatefile.h"
#include "sim/diagnostic.h"
#include "sim/pseudoterminal.h"
#include "sim/ptyserver.h"
#include "sim/simcommandline.h"
#include "sim/socketcontrol.h"
#include "sim/terminallink.h"
#include "sim/virtualwriter.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace zentrik;

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ZentrikSim)
};

// The chip in the socket: the state file's when it holds the chip asked for
// (or when none was asked for), a fresh one otherwise.
bool placeChip(const SimCommandLine &commandLine, SimOptions &options, std::optional<Chip> &stored)
{
    const QString path = commandLine.statePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    QString error;
    stored = ChipStateFile::load(path, &error);
    if (!stored) {
        // Never overwrite a file that could not be read: it may be someone's.
        complain(error);
        return false;
    }
    const QString storedDevice = stored->present() ? QString::fromLatin1(stored->model()->name) : QString();
    if (!commandLine.deviceGiven()) {
        options.device = storedDevice;
    } else if (storedDevice != options.device) {
        complain(Tr::tr("%1 には %2 が入っています。代わりに新しい %3 で始めます。")
                     .arg(path, storedDevice.isEmpty() ? Tr::tr("空のソケット") : storedDevice,
                          options.device.isEmpty() ? Tr::tr("空のソケット") : options.device));
        stored.reset();
    }
    return true;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentrik-sim"));

    // Every message comes in the language asked for: a first reading finds
    // it, the second makes the texts with it installed.
    SimCommandLine reading;
    reading.parse(app.arguments());
    const ProgramTexts texts(reading.language());
    SimCommandLine commandLine;
    if (!commandLine.parse(app.arguments())) {
        complain(commandLine.errorText());
        return 2;
    }
    if (commandLine.versionRequested()) {
        std::printf("%s\n", qPrintable(versionLine(QCoreApplication::applicationName())));
        return EXIT_SUCCESS;
    }
    if (commandLine.helpRequested()) {
        std::fputs(qPrintable(commandLine.helpText()), stdout);
        return EXIT_SUCCESS;
    }

    SimOptions options = commandLine.options();
    std::optional<Chip> stored;
    if (!placeChip(commandLine, options, stored))
        return 2;
    VirtualWriter writer(options);
    if (stored) {
        writer.chip() = *stored;
        if (options.protectedChip)
            writer.chip().setLockBits(0xF9);
    }

    PseudoTerminal terminal;
    QString error;
    if (!terminal.open(&error)) {
        complain(error);
        return EXIT_FAILURE;
    }
    TerminalLink link;
    if (!commandLine.linkPath().isEmpty() && !link.create(commandLine.linkPath(), terminal.path(), &error)) {
        complain(error);
        return EXIT_FAILURE;
    }
    SocketControl control;
    if (!commandLine.controlPath().isEmpty() && !control.open(commandLine.controlPath(), &error)) {
        complain(error);
        return EXIT_FAILURE;
    }
    PtyServer server(writer, terminal, commandLine.statePath());
    if (control.descriptor() >= 0)
        server.setSocketControl(control, options.device);
    std::printf("%s\n", qPrintable(terminal.path()));
    std::fflush(stdout);
    return server.serve();
}
