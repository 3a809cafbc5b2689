// SPDX-License-Identifier: MIT
#include "shell/messagedialoghost.h"

#include "ops/gui/messagedialog.h"
#include "ops/messagedialogmodel.h"

namespace zentrik {

// Follows the model by generation number: on each change signal an equal number refreshes the
// existing window and a different one replaces it.
MessageDialogHost::MessageDialogHost(MessageDialogModel &model, PositionSource creationPosition, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_creationPosition(std::move(creationPosition))
{
    connect(&m_model, &MessageDialogModel::changed, this, &MessageDialogHost::follow);
}

MessageDialogHost::~MessageDialogHost()
{
    // No parent was given to the window, so it is deleted here; if it has already gone, the
    // QPointer is null and the delete does nothing.
    delete m_window;
}

void MessageDialogHost::follow()
{
    if (!m_model.exists()) {
        dropWindow();
        return;
    }
    if (!m_window || m_window->generation() != m_model.generation()) {
        dropWindow();
        m_window = new MessageDialog(m_model, m_model.generation());
        m_window->move(m_creationPosition());
    }
    m_window->mirror();
}

void MessageDialogHost::dropWindow()
{
    if (!m_window)
        return;
    // Often reached from the window's own button: it goes once the click is done.
    m_window->hide();
    m_window->deleteLater();
    // Cleared at once: the QPointer would stay set until the deferred delete runs, and window()
    // would still return the hidden window.
    m_window = nullptr;
}

}
