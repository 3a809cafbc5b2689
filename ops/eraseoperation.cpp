#include "ops/eraseoperation.h"

#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"
#include "link/programmerlink.h"
#include "ops/operationcontext.h"

namespace zentrik {

void EraseOperation::run()
{
    ProgramState &state = m_context.state;
    m_context.reporter.showMessage(0, tr("Eraseing Flash & EEPROM memory !"));
    state.errorFlag = 0;
    m_context.link.enterProgrammingMode(state.errorFlag);
    m_context.link.chipErase(state.errorFlag);
    m_context.link.leaveProgrammingMode(state.errorFlag);
    if (state.errorFlag != 0) {
        reportFailure();
        return;
    }
    m_context.views.refreshEepromView();
    m_context.reporter.closeMessage();
}

void EraseOperation::reportFailure()
{
    const QString text = tr("Flash & EEPROM メモリクリアー失敗");
    m_context.reporter.setStatusText(1, text);
    m_context.reporter.showMessage(1, text);
}

}
