#pragma once

#include <functional>
#include <iterator>
#include <vector>

#include "platform/uuid.h"
#include "ui/preference.h"
#include "ui/view.h"

namespace tovix::dashboard {

// Which gestures close a modal: Escape (while it is the top one) and a click
// on its backdrop, Escape alone, or neither (only its own controls).
enum class WindowModalDismissal { backdropOrEscape, escape, never };

// One modal a view presents, travelling up to the window's modal layer.
struct WindowModalItem {
  // Where it is drawn: in the middle of the window, or beside the view that
  // presented it (a popover), whose bounds `anchor` holds.
  struct Placement {
    enum class Kind { anchored, centered };
    Kind kind = Kind::centered;
    ui::Anchor anchor;

    static Placement centered() { return {}; }
    static Placement anchored(ui::Anchor bounds) { return {Kind::anchored, bounds}; }
  };

  platform::Uuid id;  // the presenter's identity, stable while it lives
  Placement placement;
  WindowModalDismissal dismissal = WindowModalDismissal::backdropOrEscape;
  std::function<void()> dismiss;  // makes the presenter stop presenting it
  ui::View content;
};

// The items presented in a subtree, in view order: later ones are drawn on top.
inline const ui::PreferenceKey<std::vector<WindowModalItem>> windowModalPreferenceKey{
    {}, [](std::vector<WindowModalItem> all, std::vector<WindowModalItem> next) {
      all.insert(all.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
      return all;
    }};

}  // namespace tovix::dashboard
