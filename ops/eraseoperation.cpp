// SPDX-License-Identifier: MIT
#include "ops/eraseoperation.h"

#include "core/reporter.h"
#include "core/views.h"
#include "link/errorflag.h"
#include "link/programmerlink.h"
#include "ops/operationcontext.h"

namespace zentrik {

bool EraseOperation::run()
{
    m_context.reporter.showMessage(MessageMode::Working, tr("Eraseing Flash & EEPROM memory !"));
    ErrorFlag failed;
    failed.note(m_context.link.enterProgrammingMode());
    failed.note(m_context.link.chipErase());
    failed.note(m_context.link.leaveProgrammingMode());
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
