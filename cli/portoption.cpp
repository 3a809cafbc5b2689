// SPDX-License-Identifier: MIT
#include "cli/portoption.h"

#include "link/portresolver.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace zentrik {

namespace {

constexpr int kHighestComNumber = 20;

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::PortChoice)
};

}

QString portIdentity(const PortChoice &choice, const PortResolver &resolver)
{
    if (choice.address)
        return choice.address->endpoint();
    const QString path = choice.isComNumber() ? resolver.devicePath(choice.comNumber) : choice.openPath();
    if (path.isEmpty())
        return choice.displayText();
    // A number bound to a server is that server's port, whichever protocol.
    if (const auto address = NetworkAddress::parse(path))
        return address->endpoint();
    const QFileInfo file(PortResolver::systemLocation(path));
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

std::optional<PortChoice> parsePortOption(const QString &text)
{
    if (const auto address = NetworkAddress::parse(text))
        return PortChoice::at(*address);
    // A scheme we do not speak is no device path either.
    if (text.contains(QLatin1String("://")))
        return std::nullopt;
    if (text.contains(QLatin1Char('/')))
        return PortChoice::path(text);
    QString digits = text;
    if (digits.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        digits = digits.mid(3);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // toInt would take " 3" and "+3"; a COM number is written in digits only.
    const bool plainDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (ok && plainDigits && number >= 1 && number <= kHighestComNumber)
        return PortChoice::com(number);
    // A stray file named "3" in the working folder must not take over COM3.
    if (QFileInfo::exists(text))
        return PortChoice::path(text);
    return std::nullopt;
}

QString sameWriterTwice(const QStringList &ports, const PortResolver &resolver)
{
    QStringList given;
    QStringList reached;
    for (const QString &text : ports) {
        // A port that cannot be parsed is refused by its own board.
        const std::optional<PortChoice> choice = parsePortOption(text);
        if (!choice)
            continue;
        const QString identity = portIdentity(*choice, resolver);
        const qsizetype earlier = reached.indexOf(identity);
        if (earlier >= 0)
            return Tr::tr("--port %1 と --port %2 は同じライタです（%3）").arg(given.at(earlier), text, identity);
        given << text;
        reached << identity;
    }
    return {};
}

}
