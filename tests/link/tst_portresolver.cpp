// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"
#include "link/portresolver.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

namespace {

// "ttyS0" a port without a vendor id; "usb:ttyXR0" one with.
QList<SystemPort> ports(const QStringList &names)
{
    QList<SystemPort> result;
    for (QString name : names) {
        // The marker only sets the vendor flag and is cut off again, so "usb:ttyXR0" becomes the
        // port ttyXR0 at /dev/ttyXR0. The loop variable is a copy, which leaves the caller's list
        // as it was.
        const bool vendor = name.startsWith(QLatin1String("usb:"));
        if (vendor)
            name = name.mid(4);
        result.append({name, QStringLiteral("/dev/") + name, vendor});
    }
    return result;
}

}

class PortResolverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // A skip raised in initTestCase skips every test of the class, not just this function.
        QSKIP("Windows names its ports COM1 … COM20 itself.");
#endif
    }

    void numbersTheSystemPorts_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QStringList>("numbered");
        // The system lists ttyUSB0 second here, yet it has to come out as COM1, ahead of both ttyS
        // ports.
        QTest::newRow("one USB writer is COM1")
            << QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0"), QStringLiteral("ttyS1")}
            << QStringList{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
        // ttyXR0 joins the USB group through its vendor flag alone, while ttyACM0 and the ttyUSB
        // ports get there by name with the flag unset. Digits compare as numbers within a group:
        // ttyUSB2 precedes ttyUSB10, which plain text order would reverse.
        QTest::newRow("USB by name or vendor, then the others, each by name")
            << QStringList{QStringLiteral("ttyS10"),     QStringLiteral("ttyACM0"),  QStringLiteral("ttyS2"),
                           QStringLiteral("usb:ttyXR0"), QStringLiteral("ttyUSB10"), QStringLiteral("ttyUSB2"),
                           QStringLiteral("ttyAMA0")}
            << QStringList{QStringLiteral("/dev/ttyACM0"),  QStringLiteral("/dev/ttyUSB2"),
                           QStringLiteral("/dev/ttyUSB10"), QStringLiteral("/dev/ttyXR0"),
                           QStringLiteral("/dev/ttyAMA0"),  QStringLiteral("/dev/ttyS2"),
                           QStringLiteral("/dev/ttyS10")};
        QTest::newRow("none") << QStringList() << QStringList();
    }

    void numbersTheSystemPorts()
    {
        QFETCH(QStringList, system);
        QFETCH(QStringList, numbered);
        // A fresh directory for each row means no binding from elsewhere can replace a numbered
        // port.
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        // The lambda holds a reference to the fetched list, so that list must be declared before
        // the resolver and outlive it.
        PortResolver resolver(settings, [&system] { return ports(system); });
        // COM numbers start at 1 and the list at 0. With three ports, COM3 reads entry 2, and COM4
        // to COM20 must give an empty path.
        for (int k = 1; k <= 20; ++k)
            QCOMPARE(resolver.devicePath(k), k <= numbered.size() ? numbered.at(k - 1) : QString());
    }

    // The order does not depend on the order the system lists them in.
    void orderIsStable()
    {
        const QStringList names{QStringLiteral("ttyS1"), QStringLiteral("ttyUSB1"), QStringLiteral("ttyS0"),
                                QStringLiteral("ttyUSB0")};
        QStringList reversed = names;
        std::reverse(reversed.begin(), reversed.end());
        const auto locations = [](const QList<SystemPort> &list) {
            QStringList result;
            for (const SystemPort &port : list)
                result << port.systemLocation;
            return result;
        };
        // This shows only that both listings give one order; which order that is gets checked in
        // numbersTheSystemPorts.
        QCOMPARE(locations(PortResolver::numberingOrder(ports(names))),
                 locations(PortResolver::numberingOrder(ports(reversed))));
    }

    void bindingWins()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        // The bound path is absent from the system's list, and COM2 would otherwise be ttyUSB1.
        // COM1 has no binding and keeps its place in the numbering.
        settings.setPortBinding(2, QStringLiteral("/dev/serial/by-id/usb-writer"));
        PortResolver resolver(settings, [] { return ports({QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}); });
        QCOMPARE(resolver.devicePath(1), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(resolver.devicePath(2), QStringLiteral("/dev/serial/by-id/usb-writer"));
    }

    void numbersOutsideOneToTwentyHaveNoPort_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        QTest::newRow("21") << 21;
        QTest::newRow("-1") << -1;
    }

    void numbersOutsideOneToTwentyHaveNoPort()
    {
        QFETCH(int, number);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        // Binding the number as well as listing a port shows that neither source yields a path
        // outside the range.
        settings.setPortBinding(number, QStringLiteral("/dev/ttyUSB0"));
        PortResolver resolver(settings, [] { return ports({QStringLiteral("ttyUSB0")}); });
        QVERIFY(resolver.devicePath(number).isEmpty());
    }
};

QTEST_GUILESS_MAIN(PortResolverTest)
#include "tst_portresolver.moc"
