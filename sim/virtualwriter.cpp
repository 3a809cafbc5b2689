// SPDX-License-Identifier: MIT
#include "sim/virtualwriter.h"

#include "sim/serialinstruction.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zentrik {

namespace {

// Simulates the writer board in virtual time: host bytes go in with a clock value, and reply bytes
// come out stamped with the moment they have arrived. receive() gathers bytes into one command,
// serve() applies the faults and timing around answer(), answer() dispatches to a handler that
// acts on the chip, and schedule() spreads the reply over the wire. Three clocks link the calls:
// m_rxFreeAt for the incoming line, m_busyUntil for the writer and m_txFreeAt for the outgoing
// line. The read and write handlers also share m_address, so the order of commands matters.
constexpr char kCr = 13;
constexpr std::uint8_t kLockedBothBits = 0xF9;

// The writer's own numbering (0x11, 0x21, 0x22), then the AVR910 codes of
// the parts it programs, so AVR910 clients find their part in the list.
constexpr std::uint8_t kSupportedDeviceCodes[] = {
    0x11, 0x21, 0x22, 0x13, 0x20, 0x28, 0x30, 0x34, 0x38, 0x48, 0x4C, 0x68, 0x6C,
};

// Minus infinity loses against any real time in std::max, so the first byte and the first command
// never wait for an earlier one, whatever value the caller's clock starts at.
constexpr double kNever = -std::numeric_limits<double>::infinity();

// Tells receive() how many bytes follow the letter. It must agree with the arg() calls in
// answer(): a letter that reads an argument there but counts zero here would be served too early
// and index past the command's end. An unknown letter counts zero, so it completes on its own and
// is answered with '?'.
int argumentCount(char letter)
{
    switch (letter) {
    case 'A':
        return 2;
    case 'T':
    case 'c':
    case 'C':
    case 'D':
    case 'f':
    case 'l':
        return 1;
    case ':':
        return 3;
    case '.':
        return 4;
    default:
        return 0;
    }
}

Answer ack(ChipWork work = ChipWork::None)
{
    return {QByteArray(1, kCr), work};
}

Answer bytes(std::initializer_list<std::uint8_t> values)
{
    QByteArray reply;
    for (std::uint8_t value : values)
        reply.append(char(value));
    return {reply};
}

// An empty letter list means that the fault applies to every command.
bool appliesTo(const QByteArray &letters, char letter)
{
    return letters.isEmpty() || letters.contains(letter);
}

}

VirtualWriter::VirtualWriter(const SimOptions &options)
    : m_options(options)
    , m_chip(ChipModels::find(options.device))
    , m_rxFreeAt(kNever)
    , m_busyUntil(kNever)
    , m_txFreeAt(kNever)
{
    if (options.protectedChip)
        m_chip.setLockBits(kLockedBothBits);
}

void VirtualWriter::setCommandHook(std::function<void(const QByteArray &)> hook)
{
    m_commandHook = std::move(hook);
}

// Bytes queue on the line. With a byte time of 1, two bytes passed in at time 0 arrive at 1 and 2,
// and a further call at time 1 continues from 2. An incomplete command stays in m_command for the
// next call.
QList<TimedByte> VirtualWriter::receive(const QByteArray &input, double now)
{
    QList<TimedByte> replies;
    for (char byte : input) {
        const double arrival = std::max(now, m_rxFreeAt) + byteTime();
        m_rxFreeAt = arrival;
        // Asked again for each byte, because a command served earlier in this loop may have
        // reached the fault's count. Bytes after that point still take up line time but are
        // dropped.
        if (stopped())
            continue;
        // The host sends a zero after the device code of 'T'; AVR910 clients
        // do not. Between commands a zero is padding.
        if (m_command.isEmpty() && byte == 0)
            continue;
        m_command.append(byte);
        // The letter itself counts as one byte: 'A' is complete at three bytes, ':' at four and
        // '.' at five.
        if (m_command.size() < 1 + argumentCount(m_command.at(0)))
            continue;
        const QByteArray command = std::exchange(m_command, {});
        replies += serve(command, arrival);
    }
    return replies;
}

// A negative limit turns the fault off. With silentAfter at 2, two commands are counted and
// served, and the third is ignored.
bool VirtualWriter::stopped() const
{
    const SimFaults &faults = m_options.faults;
    return (faults.silentAfter >= 0 && m_commandCount >= faults.silentAfter)
           || (faults.hangUpAfter >= 0 && m_commandCount >= faults.hangUpAfter);
}

double VirtualWriter::byteTime() const
{
    return m_options.wireTime ? kWireBitsPerByte / kWireBitsPerSecond : 0.0;
}

// Faults differ in how far a command gets. A lost one leaves no trace: it is not counted, does not
// reach the chip and takes no time. A silent one is counted, carried out and keeps the writer
// busy, but sends nothing. A wrong reply replaces only the first byte and keeps the length.
QList<TimedByte> VirtualWriter::serve(const QByteArray &command, double completeAt)
{
    if (m_commandHook)
        m_commandHook(command);
    // Asked after the hook, since the hook may have changed the faults for this very command.
    if (stopped() || m_options.faults.lostCommands.contains(command.at(0)))
        return {};
    ++m_commandCount;
    Answer answer = this->answer(command);

    const SimFaults &faults = m_options.faults;
    const char letter = command.at(0);
    // Work starts once the command has arrived and the previous one is done. Arrived at 10, busy
    // until 12, with a delay of 1 and an erase of 5, the reply starts at 18. Lateness is added
    // before m_busyUntil is set, so it holds back the next command too.
    double start = std::max(completeAt, m_busyUntil) + m_options.replyDelay + workTime(answer.work);
    if (faults.lateBy > 0 && appliesTo(faults.lateCommands, letter))
        start += faults.lateBy;
    m_busyUntil = start;

    if (faults.silentCommands.contains(letter))
        return {};
    if (faults.wrongReplies.contains(letter) && !answer.reply.isEmpty())
        answer.reply[0] = char(faults.wrongReplies.value(letter));
    const bool split = faults.splitGap > 0 && appliesTo(faults.splitCommands, letter);
    return schedule(answer.reply, start, split ? faults.splitGap : 0.0);
}

// With a gap, the first half is rounded up: three bytes split as two and one. Starting at 10 with
// a byte time of 1 and a gap of 5, they are ready at 11, 12 and 18. A one-byte reply has no second
// half and gets no gap.
QList<TimedByte> VirtualWriter::schedule(const QByteArray &reply, double start, double splitGap)
{
    const int firstPart = splitGap > 0 ? int(reply.size() + 1) / 2 : int(reply.size());
    QList<TimedByte> timed;
    double t = std::max(start, m_txFreeAt);
    for (int i = 0; i < reply.size(); ++i) {
        if (i == firstPart)
            t += splitGap;
        t += byteTime();
        timed.append({std::uint8_t(reply.at(i)), t});
    }
    m_txFreeAt = std::max(m_txFreeAt, t);
    return timed;
}

// Fuse and lock writes by 'f' and 'l' answer with ChipWork::None, so they cost only the reply
// delay.
double VirtualWriter::workTime(ChipWork work) const
{
    switch (work) {
    case ChipWork::FlashByte:
        return m_options.flashByteWriteTime;
    case ChipWork::EepromByte:
        return m_options.eepromByteWriteTime;
    case ChipWork::Erase:
        return m_options.eraseTime;
    case ChipWork::None:
        break;
    }
    return 0.0;
}

// Taking m_txFreeAt lets the last scheduled reply reach the host before the line drops. With
// hangUpAfter at 0 and nothing sent yet this is kNever, so the line counts as hung up from the
// outset.
std::optional<double> VirtualWriter::hangUpTime() const
{
    const int after = m_options.faults.hangUpAfter;
    if (after < 0 || m_commandCount < after)
        return std::nullopt;
    return m_txFreeAt;
}

bool VirtualWriter::isHungUp(double now) const
{
    const std::optional<double> at = hangUpTime();
    return at && now >= *at;
}

Answer VirtualWriter::answer(const QByteArray &command)
{
    const auto arg = [&](int i) { return std::uint8_t(command.at(i)); };
    switch (command.at(0)) {
    case 'S':
        return identifier();
    case 'V':
        // Padded or cut to exactly two characters: "7" becomes "7?" and "123" becomes "12".
        return {m_options.softwareVersion.leftJustified(2, '?', true)};
    case 'v':
        return {m_options.hardwareVersion.leftJustified(2, '?', true)};
    case 'p':
        return {QByteArrayLiteral("S")};  // a serial programmer
    case 'a':
        return {QByteArrayLiteral("Y")};  // the address auto-increments
    case 'b':
        return {QByteArrayLiteral("N")};  // no block transfers
    case 't':
        return supportedDevices();
    case 'T':
        return selectDevice(arg(1));
    case 'P':
        return setProgrammingMode(true);
    case 'L':
        return setProgrammingMode(false);
    case 'A':
        return selectAddress(arg(1), arg(2));
    case 'c':
        return writeProgramByte(false, arg(1));
    case 'C':
        return writeProgramByte(true, arg(1));
    case 'R':
        return readProgramWord();
    case 'd':
        return readDataByte();
    case 'D':
        return writeDataByte(arg(1));
    case 'e':
        return chipErase();
    case 's':
        return signature();
    case 'f':
        return writeFuseBits(arg(1));
    case 'l':
        return writeLockBits(arg(1));
    case 'F':
        return bytes({m_chip.lockFuseByte()});
    case 'r':
        return bytes({m_chip.fuseByte()});
    case 'x':  // LED on
    case 'y':  // LED off
    case 'E':  // exit the boot loader: nothing to leave
    case 'm':  // page write: these parts write each byte at once
        return ack();
    case ':':
    case '.':
        return universal(command.mid(1));
    default:
        return {QByteArrayLiteral("?")};
    }
}

Answer VirtualWriter::identifier() const
{
    return {m_options.identifier.leftJustified(kIdentifierLength, ' ', true)};
}

Answer VirtualWriter::supportedDevices() const
{
    Answer answer;
    for (std::uint8_t code : kSupportedDeviceCodes)
        answer.reply.append(char(code));
    // The zero ends the list; none of the codes is zero, so a client can read up to it. The reply
    // is 14 bytes long.
    answer.reply.append('\0');
    return answer;
}

Answer VirtualWriter::selectDevice(std::uint8_t code)
{
    m_selectedDevice = code;
    return ack();
}

// The mode is only recorded for inProgrammingMode(); the handlers here do not check it before they
// touch the chip.
Answer VirtualWriter::setProgrammingMode(bool on)
{
    m_programmingMode = on;
    return ack();
}

// One address serves both flash words and EEPROM bytes, so it has to be set again when switching
// between them. High 0x12 and low 0x34 give 0x1234.
Answer VirtualWriter::selectAddress(std::uint8_t high, std::uint8_t low)
{
    m_address = high << 8 | low;
    return ack();
}

// Wraps from 0xFFFF to 0, staying within the 16 bits that 'A' can set.
void VirtualWriter::advanceAddress()
{
    m_address = (m_address + 1) & 0xFFFF;
}

// The low byte has to come first: at address 5, 'c' leaves the address at 5, 'C' fills the same
// word and moves on to 6.
Answer VirtualWriter::writeProgramByte(bool highByte, std::uint8_t value)
{
    m_chip.programFlashByte(m_address, highByte, value);
    // The word is complete with its high byte.
    if (highByte)
        advanceAddress();
    return ack(ChipWork::FlashByte);
}

Answer VirtualWriter::readProgramWord()
{
    const std::uint16_t word = m_chip.readFlashWord(m_address);
    advanceAddress();
    // High byte first: the word 0x1234 goes out as 12 34.
    return bytes({std::uint8_t(word >> 8), std::uint8_t(word & 0xFF)});
}

// As in AVR910 firmware the data address also advances, which AVR910 clients
// rely on; the host selects it before every byte anyway.
Answer VirtualWriter::readDataByte()
{
    const std::uint8_t value = m_chip.readEeprom(m_address);
    advanceAddress();
    return bytes({value});
}

Answer VirtualWriter::writeDataByte(std::uint8_t value)
{
    m_chip.writeEeprom(m_address, value);
    advanceAddress();
    return ack(ChipWork::EepromByte);
}

Answer VirtualWriter::chipErase()
{
    // With the fault on, the chip keeps its contents while the reply and the erase time stay the
    // same, so only reading back reveals it.
    if (!m_options.faults.eraseNotDone)
        m_chip.erase();
    return ack(ChipWork::Erase);
}

// Highest address first: AT90S2313's 1E 91 01 goes out as 01 91 1E.
Answer VirtualWriter::signature() const
{
    const QByteArray &given = m_options.faults.signature;
    // The fault's signature is given lowest address first and turned round here. Any length other
    // than three leaves the chip's own signature in use.
    if (given.size() == 3)
        return bytes({std::uint8_t(given.at(2)), std::uint8_t(given.at(1)), std::uint8_t(given.at(0))});
    return bytes({m_chip.signatureByte(2), m_chip.signatureByte(1), m_chip.signatureByte(0)});
}

Answer VirtualWriter::writeFuseBits(std::uint8_t value)
{
    m_chip.writeFuseBits(value);
    return ack();
}

Answer VirtualWriter::writeLockBits(std::uint8_t value)
{
    m_chip.programLockBits(value);
    return ack();
}

// ':' carries the first three bytes of a serial instruction, '.' all four.
Answer VirtualWriter::universal(const QByteArray &instruction)
{
    // The array starts as zeros, so the fourth byte is 0 for the three bytes of ':'.
    // argumentCount() keeps the instruction within the four places the copy has.
    std::array<std::uint8_t, 4> serial{};
    std::copy(instruction.begin(), instruction.end(), serial.begin());
    return runSerialInstruction(m_chip, serial);
}

}
