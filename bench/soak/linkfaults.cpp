// SPDX-License-Identifier: MIT
#include "bench/soak/linkfaults.h"

#include "bench/soak/random.h"
#include "sim/virtualwriter.h"

#include <memory>

namespace zentrik::soak {

namespace {

// Longer than the longest time-out (5 s), shorter than a whole second more.
constexpr double kPastTimeout = 5.6;
// Shorter than the shortest time-out (1 s).
constexpr double kWithinTimeout = 0.4;

// Commands whose reply is judged by its first byte, a carriage return.
bool acknowledged(char letter)
{
    return QByteArray("xyPLcCDflAeT").contains(letter);
}

// Commands with replies of two bytes or more.
bool multiByteReply(char letter)
{
    return QByteArray("SVvRs").contains(letter);
}

}

QString faultName(LinkFault fault)
{
    switch (fault) {
    case LinkFault::None:
        return QStringLiteral("none");
    case LinkFault::SilentFrom:
        return QStringLiteral("silent from a command on");
    case LinkFault::HangUp:
        return QStringLiteral("line hung up");
    case LinkFault::WrongByte:
        return QStringLiteral("wrong reply byte");
    case LinkFault::SplitReply:
        return QStringLiteral("reply split in two");
    case LinkFault::SplitPastTimeout:
        return QStringLiteral("reply split past its time-out");
    case LinkFault::LateWithin:
        return QStringLiteral("late reply within its time-out");
    case LinkFault::LatePastTimeout:
        return QStringLiteral("late reply after its time-out");
    }
    return {};
}

FaultPlan FaultPlan::choose(Random &random, int maxCommand)
{
    FaultPlan plan;
    plan.fault = LinkFault(random.between(int(LinkFault::SilentFrom), int(LinkFault::LatePastTimeout)));
    plan.atCommand = random.between(1, maxCommand);
    do {
        plan.byte = random.byte();
    } while (plan.byte == 13);
    return plan;
}

FaultEffect effectOf(LinkFault fault, char letter)
{
    switch (fault) {
    case LinkFault::None:
    case LinkFault::SplitReply:
    case LinkFault::LateWithin:
        return FaultEffect::Harmless;
    case LinkFault::SilentFrom:
    case LinkFault::HangUp:
    case LinkFault::LatePastTimeout:
        return FaultEffect::Fails;
    case LinkFault::SplitPastTimeout:
        return multiByteReply(letter) ? FaultEffect::Fails : FaultEffect::Harmless;
    case LinkFault::WrongByte:
        return acknowledged(letter) ? FaultEffect::Fails : FaultEffect::Either;
    }
    return FaultEffect::Either;
}

void arm(VirtualWriter &writer, FaultPlan &plan)
{
    disarm(writer);
    if (plan.fault == LinkFault::None)
        return;
    auto seen = std::make_shared<int>(0);
    writer.setCommandHook([&writer, &plan, seen](const QByteArray &command) {
        SimFaults &faults = writer.options().faults;
        const int index = ++*seen;
        if (index == plan.atCommand + 1) {
            // One-command faults end with the command they hit.
            faults.wrongReplies.clear();
            faults.splitGap = 0;
            faults.lateBy = 0;
        }
        if (index != plan.atCommand)
            return;
        plan.letter = command.at(0);
        switch (plan.fault) {
        case LinkFault::None:
            break;
        case LinkFault::SilentFrom:
            faults.silentAfter = int(writer.commandCount());
            break;
        case LinkFault::HangUp:
            faults.hangUpAfter = int(writer.commandCount());
            break;
        case LinkFault::WrongByte:
            faults.wrongReplies.insert(plan.letter, plan.byte);
            break;
        case LinkFault::SplitReply:
        case LinkFault::SplitPastTimeout:
            faults.splitGap = plan.fault == LinkFault::SplitReply ? kWithinTimeout : kPastTimeout;
            faults.splitCommands = QByteArray(1, plan.letter);
            break;
        case LinkFault::LateWithin:
        case LinkFault::LatePastTimeout:
            faults.lateBy = plan.fault == LinkFault::LateWithin ? kWithinTimeout : kPastTimeout;
            faults.lateCommands = QByteArray(1, plan.letter);
            break;
        }
    });
}

void disarm(VirtualWriter &writer)
{
    writer.setCommandHook({});
    writer.options().faults = SimFaults();
}

}
