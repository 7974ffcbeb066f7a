#pragma once

#include <functional>
#include <string>
#include <variant>

#include "ui/environment.h"
#include "ui/view.h"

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
// container offers.
struct FixedSize {};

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

struct Identity {
  std::string id;
};

}  // namespace tovix::ui::modifier

namespace tovix::ui {

using Modifier = std::variant<modifier::Padding, FixedFrame, FlexibleFrame, modifier::FixedSize, modifier::Layer,
                              modifier::Offset, modifier::Opacity, modifier::Scale, modifier::Clip, modifier::Shadow,
                              modifier::EnvironmentWrite, modifier::Help, modifier::AccessibilityLabel, modifier::Tap,
                              modifier::Hover, modifier::Identity, PreferenceContribution>;

}  // namespace tovix::ui
