// SPDX-License-Identifier: MIT
// The writer's commands, one function each, as the wire table lists them:
// the writes in order, the reply length and time-out, the evaluation.
#include "link/programmerlink.h"

namespace zentrik {

namespace {

// The writer needs this long after leaving programming mode, and between the
// letter and the value of a lock or fuse write.
constexpr double kSettlePause = 0.1;

QByteArray byteArgument(std::uint8_t value)
{
    return QByteArray(1, char(value));
}

}

Outcome ProgrammerLink::ledOn()
{
    sendLetter('x');
    if (!awaitReply(1, 1, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED on x")))
        return Outcome::TimedOut;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : LED on x %1"));
}

Outcome ProgrammerLink::ledOff()
{
    // The texts say "x" for 'y' too; they are the ones users know.
    sendLetter('y');
    if (!awaitReply(1, 1, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x")))
        return Outcome::TimedOut;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : LED off x %1"));
}

Outcome ProgrammerLink::readSoftwareId(QString &id)
{
    sendLetter('S');
    if (!awaitReply(7, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software ID Read S")))
        return Outcome::TimedOut;
    id = replyText(0, 7);
    return Outcome::Good;
}

Outcome ProgrammerLink::readSoftwareVersion(QString &version)
{
    sendLetter('V');
    if (!awaitReply(2, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software Ver Read V")))
        return Outcome::TimedOut;
    version = versionText();
    return Outcome::Good;
}

Outcome ProgrammerLink::readHardwareVersion(QString &version)
{
    sendLetter('v');
    if (!awaitReply(2, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hardware Ver Read v")))
        return Outcome::TimedOut;
    version = versionText();
    return Outcome::Good;
}

Outcome ProgrammerLink::enterProgrammingMode()
{
    sendLetter('P');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P")))
        return Outcome::TimedOut;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P %1"));
}

Outcome ProgrammerLink::leaveProgrammingMode()
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L");
    sendLetter('L');
    if (!awaitReply(1, 5, text))
        return Outcome::TimedOut;
    const Outcome outcome = acknowledge(text);
    waitSeconds(kSettlePause);
    return outcome;
}

Outcome ProgrammerLink::readProgramWord(std::uint8_t &high, std::uint8_t &low)
{
    sendLetter('R');
    if (!awaitReply(2, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R")))
        return Outcome::TimedOut;
    high = std::uint8_t(m_replyBuffer.at(0));
    low = std::uint8_t(m_replyBuffer.at(1));
    return Outcome::Good;
}

// Two exchanges. A wrong answer to 'c' is reported and 'C' still goes out;
// a silent 'c' ends the word.
Outcome ProgrammerLink::writeProgramWord(std::uint8_t high, std::uint8_t low)
{
    sendLetter('c');
    sendArgument(byteArgument(low));
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c")))
        return Outcome::TimedOut;
    const Outcome lowOutcome = acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c"));

    sendLetter('C');
    sendArgument(byteArgument(high));
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C")))
        return Outcome::TimedOut;
    const Outcome highOutcome = acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C"));
    return highOutcome == Outcome::Good ? lowOutcome : highOutcome;
}

Outcome ProgrammerLink::readDataByte(std::uint8_t &value)
{
    sendLetter('d');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d")))
        return Outcome::TimedOut;
    value = std::uint8_t(m_replyBuffer.at(0));
    return Outcome::Good;
}

Outcome ProgrammerLink::writeDataByte(std::uint8_t value)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D");
    sendLetter('D');
    sendArgument(byteArgument(value));
    if (!awaitReply(1, 5, text))
        return Outcome::TimedOut;
    return acknowledge(text);
}

Outcome ProgrammerLink::writeFuseBits(std::uint8_t value)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f");
    sendLetter('f');
    waitSeconds(kSettlePause);
    sendArgument(byteArgument(value));
    if (!awaitReply(1, 5, text))
        return Outcome::TimedOut;
    return acknowledge(text);
}

Outcome ProgrammerLink::writeLockBits(std::uint8_t value)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l");
    sendLetter('l');
    waitSeconds(kSettlePause);
    sendArgument(byteArgument(value));
    if (!awaitReply(1, 5, text))
        return Outcome::TimedOut;
    return acknowledge(text);
}

Outcome ProgrammerLink::readLockFuseBits(std::uint8_t &value)
{
    sendLetter('F');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Lock & Fuse bit F")))
        return Outcome::TimedOut;
    value = std::uint8_t(m_replyBuffer.at(0));
    return Outcome::Good;
}

Outcome ProgrammerLink::readFuseBits(std::uint8_t &value)
{
    sendLetter('r');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Fuse bit r")))
        return Outcome::TimedOut;
    value = std::uint8_t(m_replyBuffer.at(0));
    return Outcome::Good;
}

// High byte, then low byte, each a write of its own.
Outcome ProgrammerLink::selectAddress(int address)
{
    Q_ASSERT(address >= 0 && address <= 0xFFFF);
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A");
    sendLetter('A');
    sendArgument(byteArgument(std::uint8_t(address / 256)));
    sendArgument(byteArgument(std::uint8_t(address % 256)));
    if (!awaitReply(1, 5, text))
        return Outcome::TimedOut;
    return acknowledge(text);
}

Outcome ProgrammerLink::chipErase()
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e");
    sendLetter('e');
    if (!awaitReply(1, 5, text))
        return Outcome::TimedOut;
    return acknowledge(text);
}

// The device code and a zero byte go out in one write.
Outcome ProgrammerLink::selectDevice(std::uint8_t deviceCode)
{
    setStatusText(StatusPanel::Messages, tr("ｺﾏﾝﾄﾞ送信 : Select device command T , 0x%1")
                                             .arg(QString::number(deviceCode, 16).toUpper()));
    sendLetter('T');
    sendArgument(QByteArray(1, char(deviceCode)) + QByteArray(1, '\0'));
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T")))
        return Outcome::TimedOut;
    return acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T"));
}

Outcome ProgrammerLink::readSignature(QByteArray &bytes)
{
    sendLetter('s');
    if (!awaitReply(3, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s")))
        return Outcome::TimedOut;
    bytes = m_replyBuffer.left(3);
    return Outcome::Good;
}

}
