#include "dashboard/kit/window_escape_catcher.h"

#include "dashboard/kit/window_typing_escape.h"
#include "ui/views.h"

namespace tovix::dashboard {

bool WindowEscapeCatcher::handle(const ui::KeyEvent& event) const {
  if (event.keyCode != escapeKeyCode) return false;
  if ((event.modifierFlags & blockingModifiers) != 0) return false;
  if (yieldsToTyping && WindowTypingEscape::isActive) return false;
  if (action) action();
  return true;
}

ui::View WindowEscapeCatcher::view() const {
  return ui::onKeyDown(ui::Spacer(0).frame(ui::FixedFrame{.width = 0, .height = 0}),
                       [catcher = *this](const ui::KeyEvent& event) { return catcher.handle(event); });
}

}  // namespace tovix::dashboard
