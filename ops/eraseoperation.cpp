// SPDX-License-Identifier: MIT
#include "ops/eraseoperation.h"

#include "core/reporter.h"
#include "core/views.h"
#include "link/errorflag.h"
#include "link/interruptibleport.h"
#include "link/programmerlink.h"
#include "ops/operationcontext.h"

namespace zentrik {

bool EraseOperation::run()
{
    m_context.reporter.beginPhase(OperationPhase::Erase);
    m_context.reporter.showMessage(MessageMode::Working, tr("Eraseing Flash & EEPROM memory !"));
    ErrorFlag failed;
    failed.note(m_context.link.enterProgrammingMode());
    failed.note(m_context.link.chipErase());
    {
        // An erase that went out cannot be taken back: a stop pressed
        // meanwhile still lets the writer leave programming mode, and the
        // erase tells its own outcome.
        const InterruptiblePort::Hold hold(m_context.stoppablePort);
        failed.note(m_context.link.leaveProgrammingMode());
    }
    if (failed.raised()) {
        reportFailure();
        return false;
    }
    m_context.views.refreshEepromView();
    m_context.reporter.closeMessage();
    return true;
}

void EraseOperation::reportFailure()
{
    const QString text = tr("Flash & EEPROM メモリクリアー失敗");
    m_context.reporter.setStatusText(StatusPanel::Messages, text);
    m_context.reporter.showMessage(MessageMode::Message, text);
}

}
