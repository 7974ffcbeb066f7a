#include "ui/effects.h"

#include "ui/layout_node.h"
#include "ui/node.h"

namespace tovix::ui {

namespace {

View wrap(const View& view, Modifier modifier) {
  return View(std::make_shared<const Node>(Node{Role::modifier, std::move(modifier), {view}}));
}

}  // namespace

View rotationEffect(const View& view, double radians) { return wrap(view, modifier::Rotation{radians}); }

View grayscale(const View& view, double amount) { return wrap(view, modifier::ColorFilter{.grayscale = amount}); }

View colorInvert(const View& view) { return wrap(view, modifier::ColorFilter{.invert = true}); }

View fixedSize(const View& view, bool horizontal, bool vertical) {
  return wrap(view, modifier::FixedSize{horizontal, vertical});
}

View allowsHitTesting(const View& view, bool enabled) { return wrap(view, modifier::AllowsHitTesting{enabled}); }

View accessibilitySelected(const View& view, bool selected) {
  return selected ? wrap(view, modifier::AccessibilitySelected{}) : view;
}

bool isAccessibilitySelected(const LayoutNode& node) {
  for (const LayoutNode* n = &node; n; n = n->wrapper()) {
    if (n->modifier<modifier::AccessibilitySelected>()) return true;
  }
  return false;
}

View layoutPriority(const View& view, double value) { return wrap(view, modifier::LayoutPriority{value}); }

View animation(const View& view, std::optional<Animation> animation, std::string value) {
  return wrap(view, modifier::Animated{animation, std::move(value)});
}

}  // namespace tovix::ui
