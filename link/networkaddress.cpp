// SPDX-License-Identifier: MIT
#include "link/networkaddress.h"

#include <algorithm>

namespace zentrik {

namespace {

// Converts between address texts and a protocol, host and port. parse() strips the scheme, splits
// at the last colon and checks both halves, giving nothing if one fails; text() puts the parts
// together again with the scheme. endpoint() leaves the scheme out and lower-cases the host, so
// addresses differing only in protocol or letter case give the same result.
const QString kRawScheme = QStringLiteral("tcp://");
const QString kRfc2217Scheme = QStringLiteral("rfc2217://");

}

std::optional<NetworkAddress> NetworkAddress::parse(const QString &text)
{
    NetworkAddress address;
    QString rest;
    if (text.startsWith(kRawScheme, Qt::CaseInsensitive)) {
        rest = text.mid(kRawScheme.size());
    } else if (text.startsWith(kRfc2217Scheme, Qt::CaseInsensitive)) {
        address.protocol = Protocol::Rfc2217;
        rest = text.mid(kRfc2217Scheme.size());
    } else {
        return std::nullopt;
    }
    // The last colon is the one before the port: "[::1]:4000" splits into "[::1]" and "4000". No
    // colon (-1) or nothing before it (0) is refused.
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    QString host = rest.left(colon);
    const QString portText = rest.mid(colon + 1);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // A bare IPv6 address has colons of its own; it must be bracketed.
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char(' '))
        || (host.contains(QLatin1Char(':')) && !rest.startsWith(QLatin1Char('['))))
        return std::nullopt;
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    // toUInt() alone would also accept a leading plus sign or surrounding spaces.
    const bool digitsOnly = !portText.isEmpty() && std::all_of(portText.begin(), portText.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!ok || !digitsOnly || port == 0 || port > 65535)
        return std::nullopt;
    address.host = host;
    address.port = quint16(port);
    return address;
}

QString NetworkAddress::text() const
{
    const QString scheme = protocol == Protocol::Rfc2217 ? kRfc2217Scheme : kRawScheme;
    // parse() stores an IPv6 host without brackets; they are put back here, since it would refuse
    // the text without them.
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return scheme + shownHost + QLatin1Char(':') + QString::number(port);
}

QString NetworkAddress::endpoint() const
{
    const QString lower = host.toLower();
    const QString shownHost = lower.contains(QLatin1Char(':')) ? QLatin1Char('[') + lower + QLatin1Char(']') : lower;
    return shownHost + QLatin1Char(':') + QString::number(port);
}

}
