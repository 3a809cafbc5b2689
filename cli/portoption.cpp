// SPDX-License-Identifier: MIT
#include "cli/portoption.h"

#include <QFileInfo>

#include <algorithm>

namespace zentrik {

namespace {

constexpr int kHighestComNumber = 20;

}

QString PortChoice::displayText() const
{
    return devicePath.isEmpty() ? QStringLiteral("COM%1").arg(comNumber) : devicePath;
}

QString PortChoice::openPath() const
{
    return QFileInfo(devicePath).absoluteFilePath();
}

QString PortChoice::identity() const
{
    if (devicePath.isEmpty())
        return displayText();
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    return canonical.isEmpty() ? openPath() : canonical;
}

std::optional<PortChoice> parsePortOption(const QString &text)
{
    if (text.contains(QLatin1Char('/')))
        return PortChoice{0, text};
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
        return PortChoice{number, QString()};
    // A stray file named "3" in the working folder must not take over COM3.
    if (QFileInfo::exists(text))
        return PortChoice{0, text};
    return std::nullopt;
}

}
