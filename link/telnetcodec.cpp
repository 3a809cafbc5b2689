// SPDX-License-Identifier: MIT
#include "link/telnetcodec.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace zentrik {

namespace {

// Builds the byte sequences a client sends to a serial device server and separates the server's
// data from the Telnet commands mixed into it. The builders are static and keep no state. decode()
// is a state machine whose position stays in m_state between calls, so a command split across two
// reads is still recognised. On the way answer() collects replies in m_replies, which the caller
// has to fetch with takeReplies() and send. Without reset() before a new connection, a half-read
// command of the old one would swallow its first bytes.
constexpr char kIac = char(255);
constexpr char kDont = char(254);
constexpr char kDo = char(253);
constexpr char kWont = char(252);
constexpr char kWill = char(251);
constexpr char kSb = char(250);
constexpr char kSe = char(240);

constexpr char kBinary = 0;
constexpr char kSuppressGoAhead = 3;
constexpr char kComPort = 44;

// COM-PORT-OPTION client commands and their values.
constexpr char kSetBaudRate = 1;
constexpr char kSetDataSize = 2;
constexpr char kSetParity = 3;
constexpr char kSetStopSize = 4;
constexpr char kSetControl = 5;
constexpr char kPurgeData = 12;
constexpr std::uint32_t kBaudRate = 19200;
constexpr char kEightBits = 8;
constexpr char kNoParity = 1;
constexpr char kOneStopBit = 1;
constexpr char kNoFlowControl = 1;
constexpr char kPurgeReceiveBuffer = 1;

QByteArray bytes(std::initializer_list<char> list)
{
    // The explicit length keeps zero bytes such as kBinary, where a null-terminated string would
    // end.
    return QByteArray(list.begin(), qsizetype(list.size()));
}

QByteArray comPortCommand(char command, const QByteArray &value)
{
    // Only the value is escaped: the 0xFF bytes of the frame must stay single to be read as
    // commands.
    return bytes({kIac, kSb, kComPort, command}) + TelnetCodec::escape(value) + bytes({kIac, kSe});
}

bool weOffer(char option)
{
    return option == kBinary || option == kSuppressGoAhead || option == kComPort;
}

bool weAsk(char option)
{
    // COM-PORT-OPTION is offered but not asked for, so a server's WILL for it is declined with
    // DONT.
    return option == kBinary || option == kSuppressGoAhead;
}

}

QByteArray TelnetCodec::opening()
{
    // Most significant byte first: 19200 is 0x4B00, so the value goes out as 00 00 4B 00.
    const QByteArray baud =
        bytes({char(kBaudRate >> 24), char(kBaudRate >> 16 & 0xFF), char(kBaudRate >> 8 & 0xFF), char(kBaudRate & 0xFF)});
    // The settings follow the offer at once, without waiting for the server to accept it.
    return bytes({kIac, kWill, kComPort, kIac, kWill, kBinary, kIac, kDo, kBinary, kIac, kWill, kSuppressGoAhead, kIac,
                  kDo, kSuppressGoAhead})
           + comPortCommand(kSetBaudRate, baud) + comPortCommand(kSetDataSize, QByteArray(1, kEightBits))
           + comPortCommand(kSetParity, QByteArray(1, kNoParity))
           + comPortCommand(kSetStopSize, QByteArray(1, kOneStopBit))
           + comPortCommand(kSetControl, QByteArray(1, kNoFlowControl));
}

QByteArray TelnetCodec::purgeReceived()
{
    return comPortCommand(kPurgeData, QByteArray(1, kPurgeReceiveBuffer));
}

QByteArray TelnetCodec::escape(const QByteArray &data)
{
    if (!data.contains(kIac))
        return data;
    QByteArray escaped;
    escaped.reserve(data.size() * 2);
    for (const char byte : data) {
        escaped += byte;
        if (byte == kIac)
            escaped += kIac;
    }
    return escaped;
}

QByteArray TelnetCodec::decode(const QByteArray &bytes)
{
    QByteArray data;
    data.reserve(bytes.size());
    for (const char byte : bytes) {
        switch (m_state) {
        case State::Data:
            if (byte == kIac)
                m_state = State::Command;
            else
                data += byte;
            break;
        case State::Command:
            if (byte == kIac) {
                // A doubled 0xFF stands for one data byte: FF FF decodes to a single FF.
                data += byte;
                m_state = State::Data;
            } else if (byte == kDo || byte == kDont || byte == kWill || byte == kWont) {
                m_command = byte;
                m_state = State::Option;
            } else {
                m_state = byte == kSb ? State::Subnegotiation : State::Data;
            }
            break;
        case State::Option:
            answer(m_command, byte);
            m_state = State::Data;
            break;
        case State::Subnegotiation:
            if (byte == kIac)
                m_state = State::SubnegotiationCommand;
            break;
        case State::SubnegotiationCommand:
            // Only SE ends the block. After a doubled 0xFF skipping goes on, so FF FF F0 inside a
            // value does not end it early.
            m_state = byte == kSe ? State::Data : State::Subnegotiation;
            break;
        }
    }
    return data;
}

// Options we asked for or offered in the opening need no answer; anything
// else the server wants is declined.
void TelnetCodec::answer(char command, char option)
{
    if (option == kComPort && (command == kDo || command == kDont))
        m_comPort = command == kDo ? ComPortOption::Accepted : ComPortOption::Refused;
    // DONT and WONT get no reply. A DO for option 1, for example, is answered with FF FC 01.
    if (command == kDo && !weOffer(option))
        m_replies += bytes({kIac, kWont, option});
    else if (command == kWill && !weAsk(option))
        m_replies += bytes({kIac, kDont, option});
}

QByteArray TelnetCodec::takeReplies()
{
    return std::exchange(m_replies, QByteArray());
}

void TelnetCodec::reset()
{
    // m_command may keep its old value: it is written each time before State::Option, the only
    // state that reads it.
    m_state = State::Data;
    m_replies.clear();
    m_comPort = ComPortOption::Pending;
}

}
