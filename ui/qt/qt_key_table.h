#pragma once

#include "ui/key_event.h"

class QKeyEvent;

namespace tovix::ui {

// The press as KeyEvent tells it: Qt's key through the one table of codes,
// its modifiers as the stored bits (Ctrl stands for Command, the shortcut key;
// Meta for Control; Alt for Option), and the text it types. Backtab comes out
// as Tab with Shift. Keys the table
// lacks come out as key::unknown with their text.
KeyEvent keyEventFrom(const QKeyEvent& event);

}  // namespace tovix::ui
