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

struct AccessibilityValue {
  std::string text;
};

// Assistive technologies step the modified view's value with `action`.
struct AccessibilityAdjustable {
  std::function<void(AdjustmentDirection)> action;
};

// The modified view is one element to assistive technologies; what it holds is not presented.
struct AccessibilityElement {};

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

// Runs when the window first shows the modified view, and again when it shows
// it after it had gone.
struct Appear {
  std::function<void()> action;
};

// Told of a wheel or touchpad scroll over the modified view, unless a view
// inside it takes it: how far, in points, and the view as laid out.
struct ScrollWheel {
  std::function<void(Size delta, const LayoutNode& view)> action;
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

// Recolours what the modified view draws: its colours inverted when `invert`
// is set, then moved `grayscale` of the way (0 to 1) to their grey of equal luminance.
struct ColorFilter {
  double grayscale = 0;
  bool invert = false;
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

using Modifier =
    std::variant<modifier::Padding, FixedFrame, FlexibleFrame, modifier::FixedSize, modifier::Layer, modifier::Offset,
                 modifier::Opacity, modifier::Scale, modifier::Clip, modifier::Shadow, modifier::EnvironmentWrite,
                 modifier::Help, modifier::AccessibilityLabel, modifier::Tap, modifier::Hover, modifier::Identity,
                 PreferenceContribution, modifier::LateLayer, modifier::PreferenceBarrier, modifier::Rotation,
                 modifier::Animated, modifier::LayoutPriority, modifier::AllowsHitTesting,
                 modifier::AccessibilitySelected, modifier::Press, DragGesture, modifier::Transitioned,
                 modifier::Appear, modifier::ScrollWheel, modifier::ColorFilter, modifier::AccessibilityValue,
                 modifier::AccessibilityAdjustable, modifier::AccessibilityElement>;

}  // namespace tovix::ui
