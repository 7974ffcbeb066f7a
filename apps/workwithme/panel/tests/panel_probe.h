#pragma once

#include <string>

#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/view_states.h"

namespace tovix::apps::panel::testing {

// Lays views out as one window would, keeping their state between layouts.
class PanelProbe {
 public:
  ui::LayoutTree lay(const ui::View& view, ui::Environment environment = {}) {
    return ui::layout(view, {300, 600}, measurer_, environment, &states_);
  }

  // Taps the button labelled `label` in a fresh layout of `view`; false when there is none.
  bool tap(const ui::View& view, const std::string& label) {
    const ui::LayoutTree tree = lay(view);
    const ui::LayoutNode* button = tree.find(ui::query::button(label));
    return button && button->tap();
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
  ui::ViewStates states_;
};

}  // namespace tovix::apps::panel::testing
