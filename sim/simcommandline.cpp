// SPDX-License-Identifier: MIT
#include "sim/simcommandline.h"

#include "sim/chipmodel.h"
#include "sim/simhelp.h"

#include <QRegularExpression>

namespace zentrik {

SimCommandLine::SimCommandLine()
{
    SimHelp::addOptions(m_parser);
}

QString SimCommandLine::helpText() const
{
    return SimHelp::text(m_program);
}

bool SimCommandLine::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool SimCommandLine::parse(const QStringList &arguments)
{
    if (!m_parser.parse(arguments))
        return fail(m_parser.errorText());
    m_program = arguments.value(0);
    const QString language = m_parser.value(QStringLiteral("language"));
    if (!languageFromCode(language))
        return fail(tr("--language は ja か en です: %1").arg(language));
    m_language = *languageFromCode(language);
    // --help-all lists no more: zentrik-sim has no options of Qt's own.
    m_helpRequested = m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"));
    m_versionRequested = m_parser.isSet(QStringLiteral("version"));
    if (m_helpRequested || m_versionRequested)
        return true;
    if (!m_parser.positionalArguments().isEmpty())
        return fail(tr("余分な引数があります: %1").arg(m_parser.positionalArguments().first()));
    m_statePath = m_parser.value(QStringLiteral("state"));
    m_linkPath = m_parser.value(QStringLiteral("link"));
    m_controlPath = m_parser.value(QStringLiteral("control"));
    return readDevice() && readTexts() && readTimes() && readFaults();
}

bool SimCommandLine::readDevice()
{
    m_deviceGiven = m_parser.isSet(QStringLiteral("device"));
    m_options.protectedChip = m_parser.isSet(QStringLiteral("protected"));
    if (!m_deviceGiven)
        return true;
    const QString device = m_parser.value(QStringLiteral("device"));
    if (device.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        m_options.device.clear();
        return true;
    }
    const ChipModel *model = ChipModels::find(device);
    if (!model)
        return fail(tr("デバイスがわかりません: %1 (使えるのは %2)").arg(device, SimHelp::partNames()));
    m_options.device = QString::fromLatin1(model->name);
    return true;
}

bool SimCommandLine::readTexts()
{
    const QString identifier = m_parser.value(QStringLiteral("identifier"));
    static const QRegularExpression ascii(QStringLiteral("^[\\x20-\\x7E]{0,%1}$").arg(kIdentifierLength));
    if (!ascii.match(identifier).hasMatch())
        return fail(tr("識別子は ASCII 文字で %1 文字までです: %2").arg(kIdentifierLength).arg(identifier));
    m_options.identifier = identifier.toLatin1();
    for (const auto &[name, target] : {std::pair{QStringLiteral("software-version"), &m_options.softwareVersion},
                                       std::pair{QStringLiteral("hardware-version"), &m_options.hardwareVersion}}) {
        *target = versionBytes(m_parser.value(name));
        if (target->isEmpty())
            return fail(tr("--%1 は 2 文字です。例: 3.9: %2").arg(name, m_parser.value(name)));
    }
    return true;
}

bool SimCommandLine::readTimes()
{
    const QString wire = m_parser.value(QStringLiteral("wire-time"));
    if (wire != QLatin1String("on") && wire != QLatin1String("off"))
        return fail(tr("--wire-time は on か off です: %1").arg(wire));
    m_options.wireTime = wire == QLatin1String("on");
    if (!milliseconds(QStringLiteral("reply-delay"), m_options.replyDelay)
        || !milliseconds(QStringLiteral("flash-write"), m_options.flashByteWriteTime)
        || !milliseconds(QStringLiteral("eeprom-write"), m_options.eepromByteWriteTime)
        || !milliseconds(QStringLiteral("erase"), m_options.eraseTime))
        return false;
    if (m_parser.isSet(QStringLiteral("instant"))) {
        m_options.wireTime = false;
        m_options.flashByteWriteTime = m_options.eepromByteWriteTime = m_options.eraseTime = 0;
    }
    return true;
}

bool SimCommandLine::readFaults()
{
    SimFaults &faults = m_options.faults;
    faults.eraseNotDone = m_parser.isSet(QStringLiteral("erase-not-done"));
    if (!letters(QStringLiteral("silent"), faults.silentCommands) || !letters(QStringLiteral("lose"), faults.lostCommands)
        || !count(QStringLiteral("silent-after"), faults.silentAfter)
        || !count(QStringLiteral("hang-up-after"), faults.hangUpAfter)
        || !milliseconds(QStringLiteral("split-gap"), faults.splitGap)
        || !letters(QStringLiteral("split-for"), faults.splitCommands)
        || !milliseconds(QStringLiteral("late-by"), faults.lateBy)
        || !letters(QStringLiteral("late-for"), faults.lateCommands))
        return false;
    static const QRegularExpression wrong(QStringLiteral("^([\\x21-\\x7E])=([0-9A-Fa-f]{1,2})$"));
    for (const QString &value : m_parser.values(QStringLiteral("wrong"))) {
        const QRegularExpressionMatch match = wrong.match(value);
        if (!match.hasMatch())
            return fail(tr("--wrong はコマンド文字、'='、16 進の 1 バイトです。例: c=3F: %1").arg(value));
        faults.wrongReplies.insert(match.captured(1).at(0).toLatin1(),
                                   std::uint8_t(match.captured(2).toUInt(nullptr, 16)));
    }
    if (m_parser.isSet(QStringLiteral("signature"))) {
        const QString text = m_parser.value(QStringLiteral("signature"));
        static const QRegularExpression signature(QStringLiteral("^([0-9A-Fa-f]{2}):([0-9A-Fa-f]{2}):([0-9A-Fa-f]{2})$"));
        const QRegularExpressionMatch match = signature.match(text);
        if (!match.hasMatch())
            return fail(tr("--signature は ':' でつないだ 16 進の 3 バイトです。例: 1E:94:03: %1").arg(text));
        for (int part = 1; part <= 3; ++part)
            faults.signature.append(char(match.captured(part).toUInt(nullptr, 16)));
    }
    return true;
}

bool SimCommandLine::milliseconds(const QString &name, double &seconds)
{
    if (!m_parser.isSet(name) && m_parser.value(name).isEmpty())
        return true;
    bool ok = false;
    const double value = m_parser.value(name).toDouble(&ok);
    if (!ok || !(value >= 0) || value > 3600e3)
        return fail(tr("--%1 は 0 から 3600000 までのミリ秒です: %2").arg(name, m_parser.value(name)));
    seconds = value / 1000.0;
    return true;
}

bool SimCommandLine::count(const QString &name, int &value)
{
    if (!m_parser.isSet(name))
        return true;
    bool ok = false;
    const int number = m_parser.value(name).toInt(&ok);
    if (!ok || number < 0)
        return fail(tr("--%1 は 0 以上の回数です: %2").arg(name, m_parser.value(name)));
    value = number;
    return true;
}

bool SimCommandLine::letters(const QString &name, QByteArray &value)
{
    if (!m_parser.isSet(name))
        return true;
    const QString text = m_parser.value(name);
    static const QRegularExpression printable(QStringLiteral("^[\\x21-\\x7E]+$"));
    if (!printable.match(text).hasMatch())
        return fail(tr("--%1 はコマンド文字です: %2").arg(name, text));
    value = text.toLatin1();
    return true;
}

}
