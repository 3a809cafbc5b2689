// The writer's commands, one function each, as the wire table lists them:
// the writes in order, the reply length and time-out, the evaluation.
#include "link/programmerlink.h"

#include "core/programstate.h"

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
    if (!awaitReply(1, 1, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED on x"), m_state.errorFlag))
        return Outcome::TimedOut;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : LED on x %1"), m_state.errorFlag);
}

Outcome ProgrammerLink::ledOff()
{
    // The texts say "x" for 'y' too; they are the ones users know.
    sendLetter('y');
    if (!awaitReply(1, 1, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x"), m_state.errorFlag))
        return Outcome::TimedOut;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : LED off x %1"), m_state.errorFlag);
}

Outcome ProgrammerLink::readSoftwareId(QString &id, std::int16_t &failure)
{
    sendLetter('S');
    if (!awaitReply(7, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software ID Read S"), failure))
        return Outcome::TimedOut;
    id = replyText(0, 7);
    return Outcome::Good;
}

Outcome ProgrammerLink::readSoftwareVersion(QString &version, std::int16_t &failure)
{
    sendLetter('V');
    if (!awaitReply(2, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software Ver Read V"), failure))
        return Outcome::TimedOut;
    version = versionText();
    m_state.softwareVersion = version;
    return Outcome::Good;
}

Outcome ProgrammerLink::readHardwareVersion(QString &version, std::int16_t &failure)
{
    sendLetter('v');
    if (!awaitReply(2, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hardware Ver Read v"), failure))
        return Outcome::TimedOut;
    version = versionText();
    return Outcome::Good;
}

Outcome ProgrammerLink::enterProgrammingMode(std::int16_t &failure)
{
    sendLetter('P');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P"), failure))
        return Outcome::TimedOut;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P %1"), failure);
}

Outcome ProgrammerLink::leaveProgrammingMode(std::int16_t &failure)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L");
    sendLetter('L');
    if (!awaitReply(1, 5, text, failure))
        return Outcome::TimedOut;
    const Outcome outcome = acknowledge(text, failure);
    waitSeconds(kSettlePause);
    return outcome;
}

Outcome ProgrammerLink::readProgramWord(std::uint8_t &high, std::uint8_t &low, std::int16_t &failure)
{
    sendLetter('R');
    if (!awaitReply(2, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R"), failure))
        return Outcome::TimedOut;
    high = std::uint8_t(m_replyBuffer.at(0));
    low = std::uint8_t(m_replyBuffer.at(1));
    return Outcome::Good;
}

// Two exchanges. A wrong answer to 'c' is reported and 'C' still goes out;
// a silent 'c' ends the word.
Outcome ProgrammerLink::writeProgramWord(std::uint8_t high, std::uint8_t low, std::int16_t &failure)
{
    sendLetter('c');
    sendArgument(byteArgument(low));
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c"), failure))
        return Outcome::TimedOut;
    const Outcome lowOutcome = acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c"), failure);

    sendLetter('C');
    sendArgument(byteArgument(high));
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C"), failure))
        return Outcome::TimedOut;
    const Outcome highOutcome = acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C"), failure);
    return highOutcome == Outcome::Good ? lowOutcome : highOutcome;
}

Outcome ProgrammerLink::readDataByte(std::uint8_t &value, std::int16_t &failure)
{
    sendLetter('d');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d"), failure))
        return Outcome::TimedOut;
    value = std::uint8_t(m_replyBuffer.at(0));
    return Outcome::Good;
}

Outcome ProgrammerLink::writeDataByte(std::uint8_t value, std::int16_t &failure)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D");
    sendLetter('D');
    sendArgument(byteArgument(value));
    if (!awaitReply(1, 5, text, failure))
        return Outcome::TimedOut;
    return acknowledge(text, failure);
}

Outcome ProgrammerLink::writeFuseBits(std::uint8_t value, std::int16_t &failure)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f");
    sendLetter('f');
    waitSeconds(kSettlePause);
    sendArgument(byteArgument(value));
    if (!awaitReply(1, 5, text, failure))
        return Outcome::TimedOut;
    return acknowledge(text, failure);
}

Outcome ProgrammerLink::writeLockBits(std::uint8_t value, std::int16_t &failure)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l");
    sendLetter('l');
    waitSeconds(kSettlePause);
    sendArgument(byteArgument(value));
    if (!awaitReply(1, 5, text, failure))
        return Outcome::TimedOut;
    return acknowledge(text, failure);
}

Outcome ProgrammerLink::readLockFuseBits(std::uint8_t &value, std::int16_t &failure)
{
    sendLetter('F');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Lock & Fuse bit F"), failure))
        return Outcome::TimedOut;
    value = std::uint8_t(m_replyBuffer.at(0));
    return Outcome::Good;
}

Outcome ProgrammerLink::readFuseBits(std::uint8_t &value, std::int16_t &failure)
{
    sendLetter('r');
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Fuse bit r"), failure))
        return Outcome::TimedOut;
    value = std::uint8_t(m_replyBuffer.at(0));
    return Outcome::Good;
}

// High byte, then low byte, each a write of its own.
Outcome ProgrammerLink::selectAddress(int address, std::int16_t &failure)
{
    Q_ASSERT(address >= 0 && address <= 0xFFFF);
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A");
    sendLetter('A');
    sendArgument(byteArgument(std::uint8_t(address / 256)));
    sendArgument(byteArgument(std::uint8_t(address % 256)));
    if (!awaitReply(1, 5, text, failure))
        return Outcome::TimedOut;
    return acknowledge(text, failure);
}

Outcome ProgrammerLink::chipErase(std::int16_t &failure)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e");
    sendLetter('e');
    if (!awaitReply(1, 5, text, failure))
        return Outcome::TimedOut;
    return acknowledge(text, failure);
}

// The device code and a zero byte go out in one write.
Outcome ProgrammerLink::selectDevice(std::uint8_t deviceCode, std::int16_t &failure)
{
    setStatusText(1, tr("ｺﾏﾝﾄﾞ送信 : Select device command T , 0x%1")
                         .arg(QString::number(deviceCode, 16).toUpper()));
    sendLetter('T');
    sendArgument(QByteArray(1, char(deviceCode)) + QByteArray(1, '\0'));
    if (!awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T"), failure))
        return Outcome::TimedOut;
    return acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T"), failure);
}

Outcome ProgrammerLink::readSignature(QByteArray &bytes, std::int16_t &failure)
{
    sendLetter('s');
    if (!awaitReply(3, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s"), failure))
        return Outcome::TimedOut;
    bytes = m_replyBuffer.left(3);
    return Outcome::Good;
}

}
