#pragma once

class QToolBar;

namespace zentrik {

// Fills the main window's toolbar with its 18 places: the real buttons are
// actions named by their key ("Program", "ComSelect"), icon above caption;
// the gaps are empty places that only make space.
void buildToolbar(QToolBar *toolBar);

}
