// SPDX-License-Identifier: MIT
#include "ops/queuedreporter.h"

#include "core/threadhandoff.h"
#include "ops/commandthread.h"

namespace zentrik {

// Each override packs its arguments into a lambda and gives it to pass(), which runs it at once or
// posts it to the thread the CommandThread object lives in. The lambdas copy the text, since the
// caller may have dropped its own by then; they hold this, so the reporter must still exist when a
// posted call runs.
QueuedReporter::QueuedReporter(Reporter &window, CommandThread &thread)
    : m_window(window)
    , m_thread(thread)
{
}

template<typename Call>
void QueuedReporter::pass(Call call)
{
    // thread() is the thread the object lives in, not the one it runs.
    if (QThread::currentThread() == m_thread.thread())
        call();
    else
        postCall(&m_thread, std::move(call));
}

void QueuedReporter::setStatusText(StatusPanel panel, const QString &text)
{
    pass([this, panel, text] { m_window.setStatusText(panel, text); });
}

void QueuedReporter::showMessage(MessageMode mode, const QString &text)
{
    pass([this, mode, text] { m_window.showMessage(mode, text); });
}

void QueuedReporter::showProgress(double minimum, double value, double maximum)
{
    pass([this, minimum, value, maximum] { m_window.showProgress(minimum, value, maximum); });
}

void QueuedReporter::hideProgress()
{
    pass([this] { m_window.hideProgress(); });
}

void QueuedReporter::closeMessage()
{
    pass([this] { m_window.closeMessage(); });
}

void QueuedReporter::beginPhase(OperationPhase phase)
{
    pass([this, phase] { m_window.beginPhase(phase); });
}

}
