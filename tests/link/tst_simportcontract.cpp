// SPDX-License-Identifier: MIT
#include "core/clock.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"
#include "tests/link/portcontract.h"

#include <QTest>

using namespace zentrik;

class SimPortContract : public test::PortContract
{
    Q_OBJECT

protected:
    std::unique_ptr<Port> createPort() override
    {
        m_writer = std::make_unique<VirtualWriter>();
        return std::make_unique<SimPort>(*m_writer, m_clock);
    }

private:
    SteadyClock m_clock;
    std::unique_ptr<VirtualWriter> m_writer;
};

QTEST_GUILESS_MAIN(SimPortContract)
#include "tst_simportcontract.moc"
