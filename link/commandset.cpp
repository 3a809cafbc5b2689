// SPDX-License-Identifier: MIT
// The writer's commands, one function each, as the wire table lists them:
// the writes in order, the reply length and time-out, the evaluation.
#include "link/programmerlink.h"

namespace zentrik {

namespace {

// The writer needs this long after leaving programming mode, and between the
// letter and the value of a lock or fuse write.
constexpr double kSettlePause = 0.1;

// The count-and-fill constructor keeps a zero value as a one-byte array, so every argument is
// exactly one byte on the wire.
QByteArray byteArgument(std::uint8_t value)
{
    return QByteArray(1, char(value));
}

}

// One reply byte is awaited with a time-out of 1, against 5 for the programming commands. The
// acknowledgement is looked at only once awaitReply() is good; otherwise its own failure is handed
// on.
LinkOutcome ProgrammerLink::ledOn()
{
    sendLetter('x');
    const LinkOutcome reply = awaitReply(1, 1, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED on x"));
    if (!reply.good())
        return reply;
    // This text has a %1 for the byte that came back, so it goes to acknowledgeShowingByte();
    // texts without one go to acknowledge().
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : LED on x %1"));
}

LinkOutcome ProgrammerLink::ledOff()
{
    // The texts say "x" for 'y' too; they are the ones users know.
    sendLetter('y');
    const LinkOutcome reply = awaitReply(1, 1, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x"));
    if (!reply.good())
        return reply;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : LED off x %1"));
}

// The string is assigned only after all seven characters have arrived, so a failed read leaves the
// caller's value as it was.
LinkOutcome ProgrammerLink::readSoftwareId(QString &id)
{
    sendLetter('S');
    const LinkOutcome reply = awaitReply(7, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software ID Read S"));
    if (!reply.good())
        return reply;
    id = replyText(0, 7);
    return {Outcome::Good, {}};
}

// Capital 'V' asks for the software version and small 'v' for the hardware version. Case matters
// throughout the command letters: 'S' and 's', 'D' and 'd', or 'C' and 'c' are different commands
// too.
LinkOutcome ProgrammerLink::readSoftwareVersion(QString &version)
{
    sendLetter('V');
    const LinkOutcome reply = awaitReply(2, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software Ver Read V"));
    if (!reply.good())
        return reply;
    // Has to follow the good reply directly: versionText() is given no bytes, and the next
    // exchange brings a new reply.
    version = versionText();
    return {Outcome::Good, {}};
}

LinkOutcome ProgrammerLink::readHardwareVersion(QString &version)
{
    sendLetter('v');
    const LinkOutcome reply = awaitReply(2, 2, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hardware Ver Read v"));
    if (!reply.good())
        return reply;
    version = versionText();
    return {Outcome::Good, {}};
}

LinkOutcome ProgrammerLink::enterProgrammingMode()
{
    sendLetter('P');
    const LinkOutcome reply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P"));
    if (!reply.good())
        return reply;
    return acknowledgeShowingByte(QT_TR_NOOP("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P %1"));
}

// One text serves both a missing and a wrong answer. QT_TR_NOOP only marks it for translation and
// yields the plain literal, which is why it can be kept in a pointer.
LinkOutcome ProgrammerLink::leaveProgrammingMode()
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L");
    sendLetter('L');
    const LinkOutcome reply = awaitReply(1, 5, text);
    if (!reply.good())
        return reply;
    LinkOutcome outcome = acknowledge(text);
    // The outcome is taken first and the pause follows even when the answer was wrong, since the
    // writer did react to 'L'. Without any answer the method has already returned, with no pause.
    waitSeconds(kSettlePause);
    return outcome;
}

// No address goes out with 'R'; selectAddress() is the command that names one. Neither output is
// touched when the reply fails.
LinkOutcome ProgrammerLink::readProgramWord(std::uint8_t &high, std::uint8_t &low)
{
    sendLetter('R');
    const LinkOutcome reply = awaitReply(2, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R"));
    if (!reply.good())
        return reply;
    // The high byte arrives first: a reply of 0x12 0x34 gives high 0x12 and low 0x34. The casts
    // are needed because char may be signed, and 0xFF would otherwise read as -1.
    high = std::uint8_t(m_replyBuffer.at(0));
    low = std::uint8_t(m_replyBuffer.at(1));
    return {Outcome::Good, {}};
}

// Two exchanges. A wrong answer to 'c' is reported and 'C' still goes out;
// a silent 'c' ends the word.
LinkOutcome ProgrammerLink::writeProgramWord(std::uint8_t high, std::uint8_t low)
{
    // The low byte goes first here, the reverse of the order in which readProgramWord() receives
    // the two.
    sendLetter('c');
    sendArgument(byteArgument(low));
    const LinkOutcome lowReply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c"));
    if (!lowReply.good())
        return lowReply;
    // Kept rather than returned, so that the high byte is still sent; the last line decides which
    // of the two outcomes is reported.
    LinkOutcome lowOutcome = acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c"));

    sendLetter('C');
    sendArgument(byteArgument(high));
    const LinkOutcome highReply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C"));
    if (!highReply.good())
        return highReply;
    LinkOutcome highOutcome = acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C"));
    // A failure of the high byte wins. If 'c' was answered wrongly and 'C' correctly, the low
    // byte's failure is returned, so Good means that both bytes were acknowledged.
    return highOutcome.good() ? lowOutcome : highOutcome;
}

LinkOutcome ProgrammerLink::readDataByte(std::uint8_t &value)
{
    sendLetter('d');
    const LinkOutcome reply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d"));
    if (!reply.good())
        return reply;
    value = std::uint8_t(m_replyBuffer.at(0));
    return {Outcome::Good, {}};
}

// Unlike the fuse and lock writes, the value follows its letter without a pause.
LinkOutcome ProgrammerLink::writeDataByte(std::uint8_t value)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D");
    sendLetter('D');
    sendArgument(byteArgument(value));
    const LinkOutcome reply = awaitReply(1, 5, text);
    if (!reply.good())
        return reply;
    return acknowledge(text);
}

LinkOutcome ProgrammerLink::writeFuseBits(std::uint8_t value)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f");
    sendLetter('f');
    // The pause must fall between letter and value, so the two cannot be joined into one write as
    // selectDevice() joins its two argument bytes.
    waitSeconds(kSettlePause);
    sendArgument(byteArgument(value));
    const LinkOutcome reply = awaitReply(1, 5, text);
    if (!reply.good())
        return reply;
    return acknowledge(text);
}

LinkOutcome ProgrammerLink::writeLockBits(std::uint8_t value)
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l");
    sendLetter('l');
    // Same order as in writeFuseBits(): letter, pause, value, and only then the wait for the
    // reply.
    waitSeconds(kSettlePause);
    sendArgument(byteArgument(value));
    const LinkOutcome reply = awaitReply(1, 5, text);
    if (!reply.good())
        return reply;
    return acknowledge(text);
}

// The byte is handed over undecoded; telling lock bits from fuse bits is left to the caller. 'r'
// in readFuseBits() is a separate command with a reply of the same size.
LinkOutcome ProgrammerLink::readLockFuseBits(std::uint8_t &value)
{
    sendLetter('F');
    const LinkOutcome reply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Lock & Fuse bit F"));
    if (!reply.good())
        return reply;
    value = std::uint8_t(m_replyBuffer.at(0));
    return {Outcome::Good, {}};
}

LinkOutcome ProgrammerLink::readFuseBits(std::uint8_t &value)
{
    sendLetter('r');
    const LinkOutcome reply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Fuse bit r"));
    if (!reply.good())
        return reply;
    value = std::uint8_t(m_replyBuffer.at(0));
    return {Outcome::Good, {}};
}

// High byte, then low byte, each a write of its own.
LinkOutcome ProgrammerLink::selectAddress(int address)
{
    // The range is a precondition that release builds do not check: the two bytes carry 16 bits,
    // so 0x10000 would go out as address 0.
    Q_ASSERT(address >= 0 && address <= 0xFFFF);
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A");
    sendLetter('A');
    // Address 0x1234 is sent as 0x12 (4660 / 256 = 18), then 0x34 (4660 % 256 = 52).
    sendArgument(byteArgument(std::uint8_t(address / 256)));
    sendArgument(byteArgument(std::uint8_t(address % 256)));
    const LinkOutcome reply = awaitReply(1, 5, text);
    if (!reply.good())
        return reply;
    return acknowledge(text);
}

// Takes no argument, so the letter alone starts the erase.
LinkOutcome ProgrammerLink::chipErase()
{
    const char *const text = QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e");
    sendLetter('e');
    const LinkOutcome reply = awaitReply(1, 5, text);
    if (!reply.good())
        return reply;
    return acknowledge(text);
}

// The device code and a zero byte go out in one write.
LinkOutcome ProgrammerLink::selectDevice(std::uint8_t deviceCode)
{
    // Shown before anything is sent, so the panel names the code even if the writer stays silent.
    // The hex digits are upper case and not padded: 5 appears as 0x5, 94 as 0x5E.
    setStatusText(StatusPanel::Messages,
                  tr("ｺﾏﾝﾄﾞ送信 : Select device command T , 0x%1").arg(QString::number(deviceCode, 16).toUpper()));
    sendLetter('T');
    // The zero is built by count, because a "\0" literal would convert to an empty array and the
    // argument would be one byte short.
    sendArgument(QByteArray(1, char(deviceCode)) + QByteArray(1, '\0'));
    const LinkOutcome reply = awaitReply(1, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T"));
    if (!reply.good())
        return reply;
    return acknowledge(QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T"));
}

LinkOutcome ProgrammerLink::readSignature(QByteArray &bytes)
{
    sendLetter('s');
    const LinkOutcome reply = awaitReply(3, 5, QT_TR_NOOP("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s"));
    if (!reply.good())
        return reply;
    // Copies the three bytes in the order received, so the caller's array does not depend on the
    // reply buffer, which later exchanges use again.
    bytes = m_replyBuffer.left(3);
    return {Outcome::Good, {}};
}

}
