// SPDX-License-Identifier: MIT
#pragma once

class QMenu;
class QMenuBar;

namespace zentrik {

class CommandActions;

// Fills the main window's menu bar with its whole tree and records each
// command's item in `actions`. Every item keeps its name as object name
// ("mnuFileOpen", "mmuLEDon"); hidden items exist but are not shown. Returns
// the Window menu, which lists the open children at its end.
QMenu *buildMenus(QMenuBar *menuBar, CommandActions &actions);

}
