#include "dashboard/kit/window_default_action.h"

#include "dashboard/kit/window_escape_catcher.h"
#include "ui/key_event.h"

namespace tovix::dashboard {

namespace {

constexpr int returnKeyCode = 36;

}  // namespace

ui::View windowDefaultAction(const ui::View& view, std::function<void()> action) {
  return ui::onKeyDown(view, [action](const ui::KeyEvent& event) {
    if (event.keyCode != returnKeyCode || (event.modifierFlags & WindowEscapeCatcher::blockingModifiers) != 0) {
      return false;
    }
    action();
    return true;
  });
}

}  // namespace tovix::dashboard
