// SPDX-License-Identifier: MIT
#include "core/windowcommandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace zentrik {

namespace {

// Gives the free functions below a static tr() without a QObject. Translations are looked up under
// the context named here, so a changed name would lose the existing ones.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::WindowCommandLine)
};

}

WindowCommandLine parseWindowCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption job(QStringLiteral("job"), QString(), QStringLiteral("PATH"));
    parser.addOptions({help, version, job});
    // "-platform" as Qt spells its options, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // Parsing goes on past an unknown option, so that --help is seen
    // beside options Qt takes later (-platform offscreen).
    WindowCommandLine line;
    // parse(), unlike process(), neither prints nor exits: it returns false on a usage error and
    // leaves the answer to the caller. The fields below are filled either way, so help and error
    // can both be set.
    const bool sound = parser.parse(arguments);
    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    line.files = parser.positionalArguments();
    // Empty when --job was not given.
    line.jobPath = parser.value(job);
    if (!sound) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // The line can fail without an unknown option, for example when --job comes last with
            // no PATH. Qt's own text then describes the error.
            line.error = parser.errorText();
        } else {
            // Qt gives the names without their dashes, so they are put back by length: "x" is
            // shown as "-x", and "foo" as "--foo" even when it was typed "-foo".
            const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            line.error = Tr::tr("%1 は使えないオプションです。").arg(dashes + unknown.first());
        }
    }
    return line;
}

QString windowUsageHint()
{
    return Tr::tr("詳しくは zentrik --help を見てください。");
}

QString windowHelpText()
{
    return Tr::tr("使い方 : zentrik [オプション] [ファイル ...]\n"
                  "AT90S シリーズ ISP ライタ ホストプログラム\n"
                  "\n"
                  "ファイルを指定すると、起動後に開きます。コードファイル (.hex, .rom, .elf) は\n"
                  "「開く」と同じく同じ名前のデータファイル (.eep) と一緒に、データファイルは\n"
                  "データファイルとして開きます。すでに起動しているときは、そのウィンドウで開きます。\n"
                  "\n"
                  "オプション :\n"
                  "  --job PATH    量産ウインドウを最大化して、このジョブファイルを開きます\n"
                  "  -h, --help    この説明を表示して終了します\n"
                  "  --version     バージョンを表示して終了します\n");
}

}
