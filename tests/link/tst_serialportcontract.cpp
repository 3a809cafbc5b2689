// SPDX-License-Identifier: MIT
#include "link/serialport.h"
#include "tests/link/portcontract.h"
#include "tests/support/simprocess.h"

#include <QTest>

using namespace zentrik;

// SerialPort on the pseudo-terminal of a zentrik-sim of its own.
class SerialPortContract : public test::PortContract
{
    Q_OBJECT

protected:
    std::unique_ptr<Port> createPort() override
    {
        m_sim = std::make_unique<test::SimProcess>(QStringLiteral(ZENTRIK_SIM_PATH),
                                                   QStringList{QStringLiteral("--instant")});
        if (m_sim->terminalPath().isEmpty())
            qWarning("zentrik-sim did not start: %s", qPrintable(m_sim->diagnostics()));
        return std::make_unique<SerialPort>(m_sim->terminalPath());
    }

private:
    std::unique_ptr<test::SimProcess> m_sim;
};

QTEST_GUILESS_MAIN(SerialPortContract)
#include "tst_serialportcontract.moc"
