// SPDX-License-Identifier: MIT
#include "link/portresolver.h"

#include "core/settingsstore.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace zentrik {

namespace {

constexpr int kFirstComNumber = 1;
constexpr int kLastComNumber = 20;

bool isUsb(const SystemPort &port)
{
    // A port listed without a vendor id still counts as USB by its name.
    return port.hasVendorId || port.name.startsWith(QLatin1String("ttyUSB"))
           || port.name.startsWith(QLatin1String("ttyACM"));
}

// ttyS2 before ttyS10: the trailing number compares as a number.
bool namedBefore(const QString &a, const QString &b)
{
    // "ttyS10" splits into "ttyS" and 10; a name without trailing digits gets the number 0.
    const auto split = [](const QString &name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        return std::pair(name.left(digits), name.mid(digits).toULongLong());
    };
    // "ttyS1" and "ttyS01" split alike, so the whole name decides and the order stays strict.
    return split(a) < split(b) || (split(a) == split(b) && a < b);
}

}

// The settings are held by reference, so they must outlive the resolver and its copies.
PortResolver::PortResolver(const SettingsStore &settings, Lister lister)
    : m_settings(settings)
    , m_lister(std::move(lister))
{
}

QString PortResolver::devicePath(int comNumber) const
{
    if (comNumber < kFirstComNumber || comNumber > kLastComNumber)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(comNumber);
#else
    // Returned as written, so it may be a network address, which RoutedPort parses before choosing
    // the line.
    const QString bound = m_settings.portBinding(comNumber);
    if (!bound.isEmpty())
        return bound;
    // Listed anew on each call, so plugging in an adapter can shift the numbers. A binding takes
    // no port out of the count: with COM1 bound, COM2 is still the second port in order.
    const QList<SystemPort> ports = numberingOrder(m_lister());
    return comNumber <= ports.size() ? ports.at(comNumber - 1).systemLocation : QString();
#endif
}

QList<SystemPort> PortResolver::numberingOrder(QList<SystemPort> ports)
{
    std::sort(ports.begin(), ports.end(), [](const SystemPort &a, const SystemPort &b) {
        if (isUsb(a) != isUsb(b))
            return isUsb(a);
        return namedBefore(a.name, b.name);
    });
    return ports;
}

QString PortResolver::systemLocation(const QString &portName)
{
#ifdef Q_OS_WIN
    return portName;
#else
    // Other relative names get the prefix too: "serial/x" becomes "/dev/serial/x".
    if (portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./"))
        || portName.startsWith(QLatin1String("../")))
        return portName;
    return QStringLiteral("/dev/") + portName;
#endif
}

QList<SystemPort> PortResolver::systemPorts()
{
    QList<SystemPort> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.systemLocation(), info.hasVendorIdentifier()});
    return ports;
}

}
