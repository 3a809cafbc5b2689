// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QString;
class QWidget;

namespace zentrik {

// The windows that other parts of the program bring, plugged in where the
// program is put together. Any of them may be empty; the program then goes
// on without that window.
struct WindowHooks
{
    // The board-modification guide frmIndex, modal. The owner is null at the
    // first start, the main window from the Help menu.
    std::function<void(QWidget *owner)> showGuide;
    // The COM port dialog frmCom, modal.
    std::function<void(QWidget *owner)> showComDialog;
    // The inside of the frame "PCバッファメモリ修正", made for every new
    // settings window.
    std::function<QWidget *(QWidget *parent)> createBufferEditor;
    // Erase's Yes/No question before it wipes a chip whose signature names
    // no listed size, modal; true for Yes. Empty: nobody is asked, the chip
    // is not erased.
    std::function<bool(QWidget *owner, const QString &question)> confirmErase;
};

}
