// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"
#include "link/routedport.h"
#include "tests/link/portcontract.h"
#include "tests/support/ser2netprocess.h"
#include "tests/support/simprocess.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

// The network port behind ser2net, in front of a zentrik-sim of its own,
// reached as the window reaches it: COM numbers bound under [Ports] to the
// server's address (raw TCP, or Telnet with RFC 2217 when built so).
class NetworkPortContract : public test::PortContract
{
    Q_OBJECT

protected:
    std::unique_ptr<Port> createPort() override
    {
        m_server.reset();
        m_sim = std::make_unique<test::SimProcess>(QStringLiteral(ZENTRIK_SIM_PATH),
                                                   QStringList{QStringLiteral("--instant")});
        if (m_sim->terminalPath().isEmpty())
            qWarning("zentrik-sim did not start: %s", qPrintable(m_sim->diagnostics()));
        m_server = std::make_unique<test::Ser2NetProcess>(m_sim->terminalPath());
        if (!m_server->started())
            qWarning("ser2net did not start: %s", qPrintable(m_server->diagnostics()));
        const QString address = ZENTRIK_TELNET ? m_server->telnetAddress() : m_server->rawAddress();
        m_settings = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("zentrik.ini")));
        m_settings->setPortBinding(1, address);
        m_settings->setPortBinding(3, address);
        return std::make_unique<RoutedPort>(PortResolver(*m_settings, [] { return QList<SystemPort>(); }));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<test::SimProcess> m_sim;
    std::unique_ptr<test::Ser2NetProcess> m_server;
};

QTEST_GUILESS_MAIN(NetworkPortContract)
#include "tst_networkportcontract.moc"
