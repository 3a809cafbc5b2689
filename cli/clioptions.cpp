#include "cli/clioptions.h"

#include "cli/portoption.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <utility>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::CliOptions)
};

constexpr std::array<std::pair<CliCommand, const char *>, 6> kWords{{
    {CliCommand::Detect, "detect"},
    {CliCommand::Program, "program"},
    {CliCommand::Verify, "verify"},
    {CliCommand::Read, "read"},
    {CliCommand::Erase, "erase"},
    {CliCommand::Fuses, "fuses"},
}};

CliCommand commandOf(const QString &word)
{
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
    const QString word = commandWord(options.command);
    if (takesFile(options.command)) {
        if (operands.isEmpty())
            return (options.command == CliCommand::Read ? Tr::tr("%1 needs a code file (.hex or .rom)")
                                                        : Tr::tr("%1 needs a code file (.hex, .rom or .elf)"))
                .arg(word);
        options.file = operands.takeFirst();
    } else if (options.command == CliCommand::Fuses && setGiven) {
        for (const QString &operand : std::as_const(operands)) {
            if (!operand.contains(QLatin1Char('=')))
                return Tr::tr("fuses --set takes NAME=CHOICE, not \"%1\"").arg(operand);
        }
        options.fuseAssignments << operands;
        operands.clear();
    }
    if (!operands.isEmpty())
        return Tr::tr("%1 takes no argument \"%2\"").arg(word, operands.first());
    return {};
}

// --repeat and --count: a loop over chips, for the commands that work on a chip's whole contents.
QString checkRepeat(CliOptions &options, const QString &countText)
{
    if (options.repeat && !repeats(options.command))
        return Tr::tr("--repeat は program と verify に付けるオプションです");
    if (countText.isNull())
        return {};
    if (!options.repeat)
        return Tr::tr("--count は --repeat と一緒に使うオプションです");
    bool ok = false;
    options.count = countText.trimmed().toInt(&ok);
    if (!ok || options.count < 1)
        return Tr::tr("--count にはチップの個数（1 以上）を指定してください: \"%1\"").arg(countText);
    return {};
}

// Two boards on one writer would garble each other's commands.
QString checkPorts(const QStringList &ports)
{
    QStringList seen;
    for (const QString &text : ports) {
        // A port that cannot be parsed is refused by its own board.
        const std::optional<PortChoice> choice = parsePortOption(text);
        if (!choice)
            continue;
        if (seen.contains(choice->identity()))
            return Tr::tr("--port %1 が二度指定されています").arg(text);
        seen << choice->identity();
    }
    return {};
}

}

QString commandWord(CliCommand command)
{
    for (const auto &[candidate, text] : kWords) {
        if (candidate == command)
            return QString::fromLatin1(text);
    }
    return {};
}

bool takesFile(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify || command == CliCommand::Read;
}

bool takesSeveralPorts(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify || command == CliCommand::Erase;
}

bool repeats(CliCommand command)
{
    return command == CliCommand::Program || command == CliCommand::Verify;
}

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("PORT"));
    const QCommandLineOption device(QStringLiteral("device"), QString(), QStringLiteral("DEVICE"));
    const QCommandLineOption set(QStringLiteral("set"), QString(), QStringLiteral("NAME=CHOICE"));
    const QCommandLineOption repeat(QStringLiteral("repeat"));
    const QCommandLineOption count(QStringLiteral("count"), QString(), QStringLiteral("N"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("LANGUAGE"));

    QCommandLineParser parser;
    parser.addOptions({port, device, set, repeat, count, force, quiet, json, help, language});

    ParsedCommandLine parsed;
    CliOptions &options = parsed.options;
    const bool parsedWhole = parser.parse(arguments);
    // Taken even from a faulty command line, so that its error is told in
    // the language asked for.
    const QString languageWord = parser.value(language).trimmed();
    options.language = languageFromCode(languageWord).value_or(Language::Japanese);
    if (!parsedWhole) {
        parsed.error = parser.errorText();
        return parsed;
    }
    if (parser.isSet(language) && !languageFromCode(languageWord)) {
        parsed.error = Tr::tr("--language には ja か en を指定してください（\"%1\" は指定できません）").arg(languageWord);
        return parsed;
    }
    options.help = parser.isSet(help);
    options.force = parser.isSet(force);
    options.quiet = parser.isSet(quiet);
    options.json = parser.isSet(json);
    for (const QString &value : parser.values(port))
        options.ports << value.trimmed();
    options.port = options.ports.value(0);
    options.repeat = parser.isSet(repeat);
    options.device = parser.value(device).trimmed();
    options.fuseAssignments = parser.values(set);

    QStringList operands = parser.positionalArguments();
    if (operands.isEmpty()) {
        if (!options.help)
            parsed.error = Tr::tr("no command given");
        return parsed;
    }
    const QString word = operands.takeFirst();
    options.command = commandOf(word);
    if (options.command == CliCommand::None) {
        parsed.error = Tr::tr("unknown command \"%1\"").arg(word);
        return parsed;
    }
    if (options.help)
        return parsed;
    if (parser.isSet(set) && options.command != CliCommand::Fuses) {
        parsed.error = Tr::tr("--set belongs to the fuses command");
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
    for (const QCommandLineOption &single : {port, device, language}) {
        const QStringList values = parser.values(single);
        if (values.size() > 1 && !(single.names() == port.names() && takesSeveralPorts(options.command))) {
            parsed.error = Tr::tr("--%1 given more than once").arg(single.names().constFirst());
            return parsed;
        }
        if (values.size() == 1 && values.constFirst().trimmed().isEmpty()) {
            parsed.error = Tr::tr("--%1 needs a value").arg(single.names().constFirst());
            return parsed;
        }
    }
    parsed.error = checkPorts(options.ports);
    if (parsed.error.isEmpty())
        parsed.error = takeOperands(options, operands, parser.isSet(set));
    return parsed;
}

}
