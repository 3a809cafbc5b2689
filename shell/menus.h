#pragma once

class QMenuBar;

namespace zentrik {

// Fills the main window's menu bar with its whole tree. Every item is an
// action whose object name is the item's name ("mnuFileOpen", "mmuLEDon"),
// so the window and the commands find their items by name; hidden items exist
// but are not shown.
void buildMenus(QMenuBar *menuBar);

}
