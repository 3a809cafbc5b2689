// SPDX-License-Identifier: MIT
#pragma once

class QToolBar;

namespace zentrik {

class CommandActions;

// Fills the main window's toolbar with its 18 places and records each
// button's action in `actions`: the buttons are named by their key
// ("Program", "ComSelect"), icon above caption; the gaps are empty places
// that only make space.
void buildToolbar(QToolBar *toolBar, CommandActions &actions);

}
