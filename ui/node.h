#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/bitmap.h"
#include "ui/modifier.h"

namespace tovix::ui {

enum class Role {
  stack,
  text,
  image,
  symbol,
  shape,
  spacer,
  divider,
  button,
  modifier,
  environmentReader,
  stateful,
  layout
};

enum class Axis { horizontal, vertical, layered };

struct StackContent {
  Axis axis = Axis::vertical;
  Alignment alignment;            // only the component across the axis counts for H/V stacks
  std::optional<double> spacing;  // absent: the default spacing
};

struct TextContent {
  std::string text;
};

struct NamedContent {  // images and symbols
  std::string name;
};

struct SpacerContent {
  std::optional<double> minLength;  // absent: the default spacing
};

struct DividerContent {};

struct ButtonContent {
  std::function<void()> action;
  std::string style;
};

// A view made from the environment it is placed in.
struct EnvironmentReaderContent {
  std::function<View(const Environment&)> body;
};

struct StateCell;

// A view made from the state its window keeps for it (see state.h).
struct StatefulContent {
  std::any initial;
  std::function<View(std::shared_ptr<StateCell>)> body;
};

class Layout;

// A container whose children a Layout sizes and places (see custom_layout.h).
struct LayoutContent {
  std::shared_ptr<const Layout> layout;
};

using NodeContent =
    std::variant<StackContent, TextContent, NamedContent, Bitmap, Shape, SpacerContent, DividerContent, ButtonContent,
                 Modifier, EnvironmentReaderContent, StatefulContent, LayoutContent>;

// One node of a view. Leaves have no children; a button has its label, a
// modifier the view it wraps. An environment reader and a stateful view get
// their one child when they are laid out.
struct Node {
  Role role;
  NodeContent content;
  std::vector<View> children;
};

}  // namespace tovix::ui
