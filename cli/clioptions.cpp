// SPDX-License-Identifier: MIT
#include "cli/clioptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

namespace zentrik {

namespace {

// Turns the argument list into a CliOptions or a single error text in the chosen language.
// parseCommandLine lets QCommandLineParser split the line, then runs its checks in stages and
// returns at the first that fails; the helpers here each check one group of options and fill in
// the same CliOptions. The command must be known before those checks, since they ask takesFile,
// repeats and their neighbours what it accepts. takeOperands has to run before checkFiles, which
// looks at the file it stored.
struct Tr
{
    // Gives the struct a static tr(), so the free functions here can translate without a QObject.
    // Translations are looked up under this context string, so renaming it detaches them.
    Q_DECLARE_TR_FUNCTIONS(zentrik::CliOptions)
};

// Read in both directions, by commandOf and commandWord. None has no row: it is the answer to an
// unknown word. A new command needs its row here and the array size raised with it.
constexpr std::array<std::pair<CliCommand, const char *>, 7> kWords{{
    {CliCommand::Detect, "detect"},
    {CliCommand::Program, "program"},
    {CliCommand::Verify, "verify"},
    {CliCommand::Read, "read"},
    {CliCommand::Erase, "erase"},
    {CliCommand::Fuses, "fuses"},
    {CliCommand::Info, "info"},
}};

CliCommand commandOf(const QString &word)
{
    // The match is exact and case-sensitive: "program" is found, "Program" ends as None.
    for (const auto &[command, text] : kWords) {
        if (word == QLatin1String(text))
            return command;
    }
    return CliCommand::None;
}

// The positional words after the sub-command: its file, or with fuses --set
// further NAME=CHOICE pairs (so "--set A=x B=y" reads as two assignments).
QString takeOperands(CliOptions &options, QStringList operands, bool setGiven)
{
    // Each branch below takes out the operands it can use; what is left over is refused at the
    // end.
    const QString word = commandWord(options.command);
    // The job names the files.
    if (!options.jobPath.isEmpty()) {
        if (!operands.isEmpty())
            return Tr::tr("--job はファイルを指定するため、ファイル \"%1\" と一緒には使えません").arg(operands.first());
    } else if (takesFile(options.command)) {
        // The text for read leaves out .elf, because checkFiles refuses that format for it.
        if (operands.isEmpty())
            return (options.command == CliCommand::Read
                        ? Tr::tr("%1 にはコードファイル（.hex か .rom）を指定してください")
                        : Tr::tr("%1 にはコードファイル（.hex、.rom か .elf）を指定してください"))
                .arg(word);
        // Only the first word is taken, so "program a.hex b.hex" leaves b.hex to be named in the
        // error below.
        options.file = operands.takeFirst();
    } else if (options.command == CliCommand::Fuses && setGiven) {
        // All words are checked before any is added. Only the "=" is looked for here;
        // FuseAssignments::apply judges names and choices later, once the device is known.
        for (const QString &operand : std::as_const(operands)) {
            if (!operand.contains(QLatin1Char('=')))
                return Tr::tr("fuses --set には NAME=CHOICE の形で指定してください（\"%1\" は指定できません）").arg(operand);
        }
        // They follow the values of --set itself: "--set A=x --set C=z B=y" gives A=x, C=z, B=y.
        options.fuseAssignments << operands;
        operands.clear();
    }
    if (!operands.isEmpty())
        return Tr::tr("%1 には \"%2\" を付けられません").arg(word, operands.first());
    return {};
}

// --repeat and --count: a loop over chips, for the commands that work on a chip's whole contents.
QString checkRepeat(CliOptions &options, const QString &countText)
{
    if (options.repeat && !repeats(options.command))
        return Tr::tr("--repeat は program と verify に付けるオプションです");
    // A null text means that --count was not given, which leaves the count at 0, no limit.
    if (countText.isNull())
        return {};
    if (!options.repeat)
        return Tr::tr("--count は --repeat と一緒に使うオプションです");
    bool ok = false;
    // toInt clears ok for text that is no number and for one too large for an int. "0" converts
    // but is refused too, since 0 would mean a loop without end.
    options.count = countText.trimmed().toInt(&ok);
    if (!ok || options.count < 1)
        return Tr::tr("--count にはチップの個数（1 以上）を指定してください: \"%1\"").arg(countText);
    return {};
}

// --data and --format: where the images come from, for the commands with a code file.
QString checkFiles(CliOptions &options, const QString &formatText, bool dataGiven, bool json)
{
    if ((dataGiven || !formatText.isNull()) && !takesFile(options.command))
        return Tr::tr("--data と --format は program、verify、read に付けるオプションです");
    if (dataGiven && options.dataFile == kStandardStream)
        return Tr::tr("--data には \"-\" を指定できません（標準入出力はコードファイルのためのものです）");
    if (!formatText.isNull()) {
        // Case and outer blanks do not matter, so " ELF " is elf. "auto" passes without an
        // assignment: the format stays ByName, as if the option were absent.
        const QString word = formatText.trimmed().toLower();
        if (word == QLatin1String("ihex"))
            options.format = ImageFormat::IntelHex;
        else if (word == QLatin1String("elf") && options.command != CliCommand::Read)
            options.format = ImageFormat::Elf;
        else if (word != QLatin1String("auto"))
            return options.command == CliCommand::Read
                       ? Tr::tr("read の --format には ihex か auto を指定してください（\"%1\" は指定できません）")
                             .arg(formatText)
                       : Tr::tr("--format には ihex、elf か auto を指定してください（\"%1\" は指定できません）")
                             .arg(formatText);
    }
    // One stream cannot carry both the HEX text and the result object.
    if (options.command == CliCommand::Read && options.file == kStandardStream && json)
        return Tr::tr("read - は Intel HEX を標準出力に書くため、--json と一緒には使えません");
    return {};
}

// QCommandLineParser tells its own failures in English whatever the language:
// the same failures in the tool's words.
QString parseFailure(const QCommandLineParser &parser, const QStringList &arguments,
                     const QList<QCommandLineOption> &known)
{
    // The parser gives the names without dashes, so they are put back by length: "x" is told as
    // "-x", "colour" as "--colour". Only the first unknown name is told.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString name = unknown.constFirst();
        return Tr::tr("%1 というオプションはありません")
            .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    // Looks for the argument the parser stumbled over. Index 0 is the program name, and after a
    // bare "--" come only positional words.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        // "--count=5" and "--count" both give "count".
        const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
        const auto option = std::find_if(known.begin(), known.end(), [&](const QCommandLineOption &candidate) {
            return candidate.names().contains(name);
        });
        if (option == known.end())
            continue;
        // The value name given in parseCommandLine is what makes an option take a value; flags
        // have none.
        const bool takesValue = !option->valueName().isEmpty();
        const bool valueGiven = argument.contains(QLatin1Char('='));
        // The parser takes the next argument as the value whatever it looks like, so a value can
        // only be missing at the very end of the line.
        if (takesValue && !valueGiven && i + 1 == arguments.size())
            return Tr::tr("--%1 には値を指定してください").arg(name);
        if (!takesValue && valueGiven)
            return Tr::tr("--%1 は値を取りません").arg(name);
    }
    // Whatever the cases above do not cover keeps the parser's own text, so a failed parse still
    // comes with a reason.
    return parser.errorText();
}

}

// None gives an empty text, which the JSON result shows as null.
QString commandWord(CliCommand command)
{
    for (const auto &[candidate, text] : kWords) {
        if (candidate == command)
            return QString::fromLatin1(text);
    }
    return {};
}

bool usesStandardStream(const CliOptions &options)
{
    return takesFile(options.command) && options.file == kStandardStream;
}

// Decides more than the operand: also whether --data and --format are accepted, whether CliSession
// prepares files, and which file keys the JSON result has.
bool takesFile(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify || command == CliCommand::Read
           || command == CliCommand::Info;
}

bool takesJob(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify || command == CliCommand::Info;
}

// For the other commands a second --port is an error, raised in the loop near the end of
// parseCommandLine.
bool takesSeveralPorts(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify || command == CliCommand::Erase;
}

// Also decides who may use --ledger and --events.
bool repeats(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify;
}

// After an error the options are filled only as far as the parsing got, so ok() comes first.
// Language and json are set in either case.
ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    // The descriptions stay empty because helpText supplies the help. The third argument, the
    // value name, marks an option that takes a value.
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("PORT"));
    const QCommandLineOption device(QStringLiteral("device"), QString(), QStringLiteral("DEVICE"));
    const QCommandLineOption set(QStringLiteral("set"), QString(), QStringLiteral("NAME=CHOICE"));
    const QCommandLineOption fast(QStringLiteral("fast"));
    const QCommandLineOption repeat(QStringLiteral("repeat"));
    const QCommandLineOption count(QStringLiteral("count"), QString(), QStringLiteral("N"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("LANGUAGE"));
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption job(QStringLiteral("job"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption ledger(QStringLiteral("ledger"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption events(QStringLiteral("events"));
    const QList<QCommandLineOption> known{port, device,  set,      repeat, count,  force, quiet,  json,  help,
                                          fast, version, language, data,   format, job,   ledger, events};

    QCommandLineParser parser;
    parser.addOptions(known);

    ParsedCommandLine parsed;
    CliOptions &options = parsed.options;
    // Unlike process(), parse() neither prints nor exits: it returns false and leaves the telling
    // to the caller.
    const bool parsedWhole = parser.parse(arguments);
    // Taken even from a faulty command line, so that its error is told in
    // the language and the form asked for.
    const QString languageWord = parser.value(language).trimmed();
    // An unknown code falls back to Japanese here, and is reported below once the line itself has
    // parsed.
    options.language = languageFromCode(languageWord).value_or(Language::Japanese);
    options.json = parser.isSet(json);
    if (!parsedWhole) {
        parsed.error = parseFailure(parser, arguments, known);
        return parsed;
    }
    if (parser.isSet(language) && !languageFromCode(languageWord)) {
        parsed.error = Tr::tr("--language には ja か en を指定してください（\"%1\" は指定できません）").arg(languageWord);
        return parsed;
    }
    options.help = parser.isSet(help);
    // As GNU programs do: the version alone, whatever else is on the line.
    options.version = parser.isSet(version);
    // Leaves before the command is looked at, so --version needs none.
    if (options.version)
        return parsed;
    options.force = parser.isSet(force);
    options.quiet = parser.isSet(quiet);
    for (const QString &value : parser.values(port))
        options.ports << value.trimmed();
    // value(0) gives an empty text when there is no --port, which CliSession takes as a request
    // for the saved port.
    options.port = options.ports.value(0);
    options.fast = parser.isSet(fast);
    options.repeat = parser.isSet(repeat);
    options.device = parser.value(device).trimmed();
    options.fuseAssignments = parser.values(set);
    options.dataFile = parser.value(data).trimmed();
    options.jobPath = parser.value(job).trimmed();
    options.ledgerPath = parser.value(ledger).trimmed();
    options.events = parser.isSet(events);

    QStringList operands = parser.positionalArguments();
    if (operands.isEmpty()) {
        // --help alone is complete: the command stays None, which selects the overview page.
        if (!options.help)
            parsed.error = Tr::tr("コマンドが指定されていません");
        return parsed;
    }
    const QString word = operands.takeFirst();
    options.command = commandOf(word);
    if (options.command == CliCommand::None) {
        parsed.error = Tr::tr("\"%1\" というコマンドはありません").arg(word);
        return parsed;
    }
    // "erase --fast --help" still shows the page for erase, because the checks on option and
    // command come after this. An unknown command has already failed.
    if (options.help)
        return parsed;
    if (parser.isSet(set) && options.command != CliCommand::Fuses) {
        parsed.error = Tr::tr("--set は fuses に付けるオプションです");
        return parsed;
    }
    if (parser.isSet(job) && !takesJob(options.command)) {
        parsed.error = Tr::tr("--job は program、verify、info に付けるオプションです");
        return parsed;
    }
    if ((parser.isSet(ledger) || options.events) && !repeats(options.command)) {
        parsed.error = Tr::tr("--ledger と --events は program と verify に付けるオプションです");
        return parsed;
    }
    if (options.fast && options.command != CliCommand::Program) {
        parsed.error = Tr::tr("--fast は program に付けるオプションです");
        return parsed;
    }
    if (options.force && options.command != CliCommand::Erase) {
        parsed.error = Tr::tr("--force は erase に付けるオプションです");
        return parsed;
    }
    const QString repeatError = checkRepeat(options, parser.isSet(count) ? parser.value(count) : QString());
    if (!repeatError.isEmpty()) {
        parsed.error = repeatError;
        return parsed;
    }
    // --set is missing from this list because it may be repeated. Options are compared by their
    // names: "erase --port 1 --port 2" passes, while "read" with the same ports is refused.
    for (const QCommandLineOption &single : {port, device, count, language, data, format, job, ledger}) {
        const QStringList values = parser.values(single);
        if (values.size() > 1 && !(single.names() == port.names() && takesSeveralPorts(options.command))) {
            parsed.error = Tr::tr("--%1 が二度以上指定されています").arg(single.names().constFirst());
            return parsed;
        }
        // A blank value would otherwise look like an option not given: "--job=" leaves jobPath
        // empty, and takeOperands would then ask for a code file.
        if (values.size() == 1 && values.constFirst().trimmed().isEmpty()) {
            parsed.error = Tr::tr("--%1 には値を指定してください").arg(single.names().constFirst());
            return parsed;
        }
    }
    parsed.error = takeOperands(options, operands, parser.isSet(set));
    // A null format text stands for "not given", as with --count above.
    if (parsed.error.isEmpty())
        parsed.error = checkFiles(options, parser.isSet(format) ? parser.value(format) : QString(), parser.isSet(data),
                                  options.json);
    return parsed;
}

}
