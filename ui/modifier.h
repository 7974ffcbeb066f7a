#pragma once

#include <functional>
#include <string>
#include <variant>

#include "ui/animation.h"
#include "ui/drag_gesture.h"
#include "ui/environment.h"
#include "ui/transition.h"
#include "ui/view.h"

namespace tovix::ui {
class LayoutNode;
}  // namespace tovix::ui

namespace tovix::ui::modifier {

struct Padding {
  EdgeInsets insets;
};

// Paints `view` behind (background) or in front of (overlay) the modified view,
// sized to it.
struct Layer {
  View view;
  Alignment alignment;
  bool behind = false;
};

// Offers the wrapped view no size, so it takes its ideal size whatever its
// container offers; only along the directions that are set.
struct FixedSize {
  bool horizontal = true;
  bool vertical = true;

  ProposedSize inner(ProposedSize proposal) const {
    return {horizontal ? std::nullopt : proposal.width, vertical ? std::nullopt : proposal.height};
  }
};

struct Offset {
  double x = 0;
  double y = 0;
};

struct Opacity {
  double value = 1;
};

struct Scale {
  double x = 1;
  double y = 1;
};

struct Clip {
  Shape shape;
};

struct Shadow {
  Color color;
  double radius = 0;
  double x = 0;
  double y = 0;
};

struct EnvironmentWrite {
  std::function<void(Environment&)> apply;
};

struct Help {
  std::string text;
};

struct AccessibilityLabel {
  std::string text;
};

struct Tap {
  std::function<void()> action;
};

struct Hover {
  std::function<void(bool)> action;
};

// Told when a press on a button or tap gesture at, inside or around the
// modified view begins or slides back onto it (true), and when it ends or
// slides off (false).
struct Press {
  std::function<void(bool)> action;
};

struct Identity {
  std::string id;
};

// A layer in front of the modified view, built once that view is placed, from
// the laid-out view (see preference_layer.h).
struct LateLayer {
  std::function<View(const LayoutNode& content)> body;
  Alignment alignment;
};

// Keeps the contributions to one preference key made inside the modified view
// from reaching the views around it.
struct PreferenceBarrier {
  const void* key = nullptr;
};

// Turns the modified view about its centre; positive angles turn clockwise.
struct Rotation {
  double radians = 0;
};

// With `enabled` false, clicks pass through the modified view to what lies below.
struct AllowsHitTesting {
  bool enabled = true;
};

// Assistive technologies present the modified view as selected.
struct AccessibilitySelected {};

// In a stack, the modified view is offered room before siblings of a lower priority.
struct LayoutPriority {
  double value = 0;
};

// Changes of `value` inside the modified view are drawn with `animation`;
// absent, they apply at once (see animation.h).
struct Animated {
  std::optional<Animation> animation;
  std::string value;
};

// How the identified view inside enters and leaves (see transition.h).
struct Transitioned {
  Transition transition;
};

}  // namespace tovix::ui::modifier

namespace tovix::ui {

using Modifier = std::variant<modifier::Padding, FixedFrame, FlexibleFrame, modifier::FixedSize, modifier::Layer,
                              modifier::Offset, modifier::Opacity, modifier::Scale, modifier::Clip, modifier::Shadow,
                              modifier::EnvironmentWrite, modifier::Help, modifier::AccessibilityLabel, modifier::Tap,
                              modifier::Hover, modifier::Identity, PreferenceContribution, modifier::LateLayer,
                              modifier::PreferenceBarrier, modifier::Rotation, modifier::Animated,
                              modifier::LayoutPriority, modifier::AllowsHitTesting, modifier::AccessibilitySelected,
                              modifier::Press, DragGesture, modifier::Transitioned>;

}  // namespace tovix::ui
