// SPDX-License-Identifier: MIT
#pragma once

#include "sim/chip.h"
#include "sim/chipwork.h"
#include "sim/simoptions.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zentrik {

// One reply byte and the time (on the caller's clock) at which it has fully
// arrived at the host.
struct TimedByte
{
    std::uint8_t byte;
    double readyAt;
};

// The writer board with a chip in its socket, as pure logic: bytes from the
// host go in with the time they were sent, reply bytes come out with the time
// they are ready. It answers the writer's command set and the commands by
// which AVR910 clients identify a programmer, and emulates the wire, the
// chip's programming times and the faults of SimFaults.
class VirtualWriter
{
public:
    explicit VirtualWriter(const SimOptions &options = {});

    QList<TimedByte> receive(const QByteArray &bytes, double now);

    // Delays, versions and faults may be changed at any time; the chip is
    // set up from `device` and `protectedChip` once, at construction.
    SimOptions &options() { return m_options; }
    const SimOptions &options() const { return m_options; }
    Chip &chip() { return m_chip; }
    const Chip &chip() const { return m_chip; }

    // Called with every complete command before the writer acts on it, so
    // a test can change the faults for exactly that command.
    void setCommandHook(std::function<void(const QByteArray &command)> hook);

    qint64 commandCount() const { return m_commandCount; }
    bool inProgrammingMode() const { return m_programmingMode; }
    std::uint8_t selectedDevice() const { return m_selectedDevice; }
    int address() const { return m_address; }

    // When the hang-up fault drops the line: once its command count is
    // reached and every reply sent. Empty while the fault is not due.
    std::optional<double> hangUpTime() const;
    bool isHungUp(double now) const;

private:
    bool stopped() const;
    double byteTime() const;
    QList<TimedByte> serve(const QByteArray &command, double completeAt);
    QList<TimedByte> schedule(const QByteArray &reply, double start, double splitGap);
    double workTime(ChipWork work) const;

    Answer answer(const QByteArray &command);
    Answer identifier() const;
    Answer supportedDevices() const;
    Answer selectDevice(std::uint8_t code);
    Answer setProgrammingMode(bool on);
    Answer selectAddress(std::uint8_t high, std::uint8_t low);
    Answer writeProgramByte(bool highByte, std::uint8_t value);
    Answer readProgramWord();
    Answer readDataByte();
    Answer writeDataByte(std::uint8_t value);
    Answer chipErase();
    Answer signature() const;
    Answer writeFuseBits(std::uint8_t value);
    Answer writeLockBits(std::uint8_t value);
    Answer universal(const QByteArray &instruction);
    void advanceAddress();

    SimOptions m_options;
    Chip m_chip;
    std::function<void(const QByteArray &)> m_commandHook;
    QByteArray m_command;  // the command being received
    qint64 m_commandCount = 0;
    bool m_programmingMode = false;
    std::uint8_t m_selectedDevice = 0;
    int m_address = 0;
    double m_rxFreeAt;   // the last byte from the host has arrived
    double m_busyUntil;  // the writer is done with the previous command
    double m_txFreeAt;   // the last reply byte has left
};

}
