#include "cli/clioptions.h"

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

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("PORT"));
    const QCommandLineOption device(QStringLiteral("device"), QString(), QStringLiteral("DEVICE"));
    const QCommandLineOption set(QStringLiteral("set"), QString(), QStringLiteral("NAME=CHOICE"));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("LANGUAGE"));

    QCommandLineParser parser;
    parser.addOptions({port, device, set, quiet, json, help, language});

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
    options.quiet = parser.isSet(quiet);
    options.json = parser.isSet(json);
    options.port = parser.value(port).trimmed();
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
    for (const QCommandLineOption &single : {port, device, language}) {
        const QStringList values = parser.values(single);
        if (values.size() > 1) {
            parsed.error = Tr::tr("--%1 given more than once").arg(single.names().constFirst());
            return parsed;
        }
        if (values.size() == 1 && values.constFirst().trimmed().isEmpty()) {
            parsed.error = Tr::tr("--%1 needs a value").arg(single.names().constFirst());
            return parsed;
        }
    }
    parsed.error = takeOperands(options, operands, parser.isSet(set));
    return parsed;
}

}
