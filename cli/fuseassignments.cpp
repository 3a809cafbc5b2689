// SPDX-License-Identifier: MIT
#include "cli/fuseassignments.h"

#include <QCoreApplication>

#include <array>

namespace zentrik::FuseAssignments {

namespace {

// Translates between "name=value" texts and the indexes held in LockFuseChoices. Which items count
// is decided by the shown flag of each list, so the choices must already be set up for the device.
// apply resolves names and values into a local array and writes to the choices only after every
// check has passed; an empty return text means success.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::FuseAssignments)
};

using Choice = LockFuseChoices::Choice;

// The settings window's order, top to bottom.
constexpr std::array<Choice, LockFuseChoices::ChoiceCount> kWindowOrder{
    LockFuseChoices::LockBit,  LockFuseChoices::ResetDelay, LockFuseChoices::BodEnable,
    LockFuseChoices::BodLevel, LockFuseChoices::Fstrt,      LockFuseChoices::Rcen,
};

QString folded(const QString &text)
{
    // Case and plain spaces do not count, so "BOD LEVEL" matches "bodlevel".
    QString result = text.toCaseFolded();
    result.remove(QLatin1Char(' '));
    return result;
}

std::optional<int> entryIndex(const LockFuseChoices::List &list, const QString &text)
{
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    // A number is always an index and is never compared with the entry texts: with three entries 0
    // to 2 are accepted, while 3 and -1 give none.
    if (isNumber)
        return index >= 0 && index < list.items.size() ? std::optional<int>(index) : std::nullopt;
    for (int i = 0; i < list.items.size(); ++i) {
        if (folded(list.items.at(i)) == folded(text))
            return i;
    }
    return std::nullopt;
}

}

QString nameOf(Choice choice)
{
    switch (choice) {
    case LockFuseChoices::Fstrt:
        return QStringLiteral("FSTRT");
    case LockFuseChoices::Rcen:
        return QStringLiteral("RCEN");
    case LockFuseChoices::BodLevel:
        return QStringLiteral("BODLEVEL");
    case LockFuseChoices::BodEnable:
        return QStringLiteral("BODEN");
    case LockFuseChoices::ResetDelay:
        return QStringLiteral("CKSEL");
    case LockFuseChoices::LockBit:
    case LockFuseChoices::ChoiceCount:
        break;
    }
    return QStringLiteral("LockBit");
}

std::optional<Choice> choiceNamed(const QString &name)
{
    const QString wanted = folded(name);
    for (const Choice choice : kWindowOrder) {
        // The lock bit answers to "Lock" as well as "LockBit"; the others answer to their window
        // label as well as the name from nameOf.
        const QString label =
            choice == LockFuseChoices::LockBit ? QStringLiteral("Lock") : LockFuseChoices::labelText(choice);
        if (wanted == folded(nameOf(choice)) || wanted == folded(label))
            return choice;
    }
    return std::nullopt;
}

QList<Choice> deviceChoices(const LockFuseChoices &choices)
{
    QList<Choice> shown;
    for (const Choice choice : kWindowOrder) {
        if (choices.list(choice).shown)
            shown << choice;
    }
    return shown;
}

QString choicesHelp()
{
    LockFuseChoices choices;
    choices.fill();
    QString text;
    for (const Choice choice : kWindowOrder) {
        QStringList entries;
        const QStringList &items = choices.list(choice).items;
        for (int i = 0; i < items.size(); ++i)
            entries << QStringLiteral("%1 %2").arg(i).arg(items.at(i));
        // The padding of 8 is the length of BODLEVEL, the longest name.
        text += QStringLiteral("  %1  %2\n").arg(nameOf(choice), -8).arg(entries.join(QStringLiteral(", ")));
    }
    return text;
}

QList<Entry> current(const LockFuseChoices &choices)
{
    QList<Entry> entries;
    for (const Choice choice : deviceChoices(choices))
        entries.append({choice, nameOf(choice), choices.text(choice)});
    return entries;
}

QString apply(LockFuseChoices &choices, const QStringList &assignments)
{
    const QList<Choice> device = deviceChoices(choices);
    std::array<int, LockFuseChoices::ChoiceCount> wanted;
    // -2 marks an item not given yet; entryIndex never returns a negative index, so the two cannot
    // be confused.
    wanted.fill(-2);
    for (const QString &assignment : assignments) {
        // Only the first equals sign splits, so a value may contain another. Without one the index
        // is -1 and left(-1) returns the whole text, which the error below then quotes, even if it
        // is a valid name.
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        const QString name = assignment.left(equals).trimmed();
        const QString value = assignment.mid(equals + 1).trimmed();
        const std::optional<Choice> choice = choiceNamed(name);
        if (equals < 0 || !choice)
            return Tr::tr("\"%1\" というロック／ヒューズの項目はありません").arg(name);
        if (!device.contains(*choice))
            return Tr::tr("このデバイスには %1 がありません").arg(nameOf(*choice));
        // Names are resolved by now, so "FSTRT=0" and "fstrt=0" count as the same item given
        // twice, even with equal values.
        if (wanted[*choice] != -2)
            return Tr::tr("%1 が二度指定されています").arg(nameOf(*choice));
        const std::optional<int> index = entryIndex(choices.list(*choice), value);
        if (!index)
            return Tr::tr("%1 に \"%2\" という選択肢はありません（選択肢: %3）")
                .arg(nameOf(*choice), value, choices.list(*choice).items.join(QStringLiteral(", ")));
        wanted[*choice] = *index;
    }
    // There is no default for an item left out: all missing ones are gathered and named in one
    // message. An empty assignment list passes only when the device shows no items.
    QStringList missing;
    for (const Choice choice : device) {
        if (wanted[choice] == -2)
            missing << nameOf(choice);
    }
    if (!missing.isEmpty())
        return Tr::tr("このデバイスのロックとヒューズの項目をすべて指定してください。指定のない項目: %1")
            .arg(missing.join(QStringLiteral(", ")));
    for (const Choice choice : device)
        choices.setIndex(choice, wanted[choice]);
    return {};
}

}
