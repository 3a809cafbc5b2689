// SPDX-License-Identifier: MIT
#include "link/routedport.h"

namespace zentrik {

RoutedPort::RoutedPort(PortResolver resolver)
    : m_resolver(resolver)
    , m_serial(std::move(resolver))
{
}

void RoutedPort::configure(const PortChoice &choice)
{
    m_active->close();
    m_choice = choice;
    PortChoice line = choice;
    if (choice.isComNumber()) {
        if (const auto address = NetworkAddress::parse(m_resolver.devicePath(choice.comNumber)))
            line = PortChoice::at(*address);
    }
    m_active = line.address ? static_cast<Port *>(&m_network) : &m_serial;
    // The serial port resolves a COM number itself, and names it when nothing answers to it.
    m_active->configure(line.address ? line : choice);
}

}
