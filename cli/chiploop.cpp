// SPDX-License-Identifier: MIT
#include "cli/chiploop.h"

#include "cli/terminalreporter.h"

#include <QElapsedTimer>

namespace zentrik {

namespace {

// A chip counts as seated once two looks in a row see it: one look may catch
// a chip on its way in with only some pins touching.
constexpr int kLooksForAChip = 2;
// A chip counts as taken out once four looks in a row see the socket empty,
// that is empty for more than three pauses between looks (0.75 s): a seated
// chip that loses contact for a moment (a glitch of 0.2 to 0.4 s when the
// socket is touched) must not count as the next chip, which would be
// programmed again under a new serial number. No hand takes a chip out and
// puts the next one in in under a second.
constexpr int kLooksForNoChip = 4;

// Statuses that the next chip would meet again.
bool endsTheLoop(ExitStatus status)
{
    return status == ExitStatus::Interrupted || status == ExitStatus::FileError || status == ExitStatus::Failure
           || status == ExitStatus::Usage;
}

}

ChipLoop::ChipLoop(SocketProbe &probe, TerminalReporter &reporter, const std::atomic<bool> &end, int count)
    : m_probe(probe)
    , m_reporter(reporter)
    , m_end(end)
    , m_count(count)
{
}

ExitStatus ChipLoop::run(const std::function<ChipEnding()> &runChip, QList<ChipResult> &chips)
{
    ExitStatus status = ExitStatus::Success;
    Wait wait = Wait::Reached;
    for (int number = 1; m_count == 0 || number <= m_count; ++number) {
        wait = waitFor(SocketState::Chip, tr("チップをソケットにセットしてください。"));
        if (wait != Wait::Reached)
            break;
        QElapsedTimer timer;
        timer.start();
        ChipResult chip;
        chip.number = number;
        const ChipEnding ending = runChip();
        chip.status = ending.status;
        chip.message = ending.message;
        chip.seconds = double(timer.elapsed()) / 1000.0;
        chips << chip;
        status = mostSerious(status, chip.status);
        m_reporter.printAlways(chipLine(chip, chips));
        if (m_chipHook)
            m_chipHook(chip);
        if (endsTheLoop(chip.status) || number == m_count)
            break;
        wait = waitFor(SocketState::Empty, tr("チップを取り外してください。"));
        if (wait != Wait::Reached)
            break;
    }
    m_endReason.clear();
    QString why;
    if (wait == Wait::NoWriter || wait == Wait::NoPort) {
        const ExitStatus writerGone = wait == Wait::NoPort ? ExitStatus::PortUnavailable : ExitStatus::WriterNotFound;
        why = wait == Wait::NoPort ? tr("ポートを開けないため、連続処理を終了します。")
                                   : tr("ライタが応答しないため、連続処理を終了します。");
        const QString &failure = m_probe.failure();
        // Under --quiet the look's own line was kept back; it names the port.
        if (!failure.isEmpty())
            m_reporter.printAlways(failure);
        status = mostSerious(status, writerGone);
        if (status == writerGone)
            m_endReason = failure.isEmpty() ? why : failure + QLatin1Char('\n') + why;
    }
    // A batch of --count chips that ended short says so, in the tally and the status.
    if (m_count > 0 && chips.size() < m_count) {
        m_reporter.printAlways(
            tr("連続処理を %1 個のうち %2 個で終了しました。 %3").arg(m_count).arg(chips.size()).arg(tally(chips)));
        if (wait == Wait::Ended)
            status = mostSerious(status, ExitStatus::Interrupted);
    } else {
        m_reporter.printAlways(tr("連続処理を終了しました。 %1").arg(tally(chips)));
    }
    // The reason the writer could not go on is the last word, after the tally.
    if (!why.isEmpty())
        m_reporter.printAlways(why);
    return status;
}

ChipLoop::Wait ChipLoop::waitFor(SocketState wanted, const QString &prompt)
{
    int looks = 0;
    bool prompted = false;
    for (;;) {
        if (m_end.load())
            return Wait::Ended;
        const SocketState state = m_probe.look();
        if (state == SocketState::NoPort)
            return Wait::NoPort;
        if (state == SocketState::NoWriter)
            return Wait::NoWriter;
        if (state == wanted) {
            if (++looks >= (wanted == SocketState::Chip ? kLooksForAChip : kLooksForNoChip))
                return Wait::Reached;
        } else {
            looks = 0;
            if (!prompted) {
                m_reporter.printAlways(prompt);
                if (m_waitHook)
                    m_waitHook(wanted);
            }
            prompted = true;
        }
        m_probe.pause();
    }
}

QString ChipLoop::chipLine(const ChipResult &chip, const QList<ChipResult> &chips) const
{
    const QString verdict =
        chip.status == ExitStatus::Success ? tr("良品") : tr("不良 (%1)").arg(exitStatusName(chip.status));
    return tr("%1 個目 : %2  %3 秒  累計 %4").arg(chip.number).arg(verdict).arg(chip.seconds, 0, 'f', 1).arg(tally(chips));
}

QString ChipLoop::tally(const QList<ChipResult> &chips)
{
    const int good = goodChips(chips);
    return tr("良品 %1 / 不良 %2").arg(good).arg(chips.size() - good);
}

QString ChipLoop::endNotice()
{
    return tr("このチップが終わったら終了します（もう一度 Ctrl-C で中止）。");
}

}
