#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/animation.h"
#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/path.h"
#include "ui/transition.h"

namespace tovix::ui {

class LayoutNode;

namespace draw {

struct Fill {
  Path path;
  Color color;
  bool operator==(const Fill&) const = default;
};

// A line of width `lineWidth` centred on the path, drawn only along the
// trim's stretch; here the trim's fractions count from the path's own start
// and may pass 1, wrapping round the closed path.
struct Stroke {
  Path path;
  Color color;
  double lineWidth = 1;
  StrokeTrim trim;
  bool operator==(const Stroke&) const = default;
};

// One laid-out line of text, already in its text case; `origin` is the
// top-left corner of its line box.
struct TextRun {
  std::string text;
  Point origin;
  double width = 0;
  double lineHeight = 0;
  Font font;
  Color color;
  double tracking = 0;  // extra points after every character
  bool operator==(const TextRun&) const = default;
};

// An image or symbol, which the drawing backend resolves by name.
struct Named {
  std::string name;
  Rect rect;
  bool symbol = false;
  Font font;  // a symbol's size
  Color color;
  bool operator==(const Named&) const = default;
};

// Pixels fitted to `rect` with their aspect ratio kept, centred in it.
struct Bitmap {
  ui::Bitmap bitmap;
  Rect rect;
  bool operator==(const Bitmap&) const = default;
};

// The push commands apply to everything up to their matching Pop.
struct PushOpacity {
  double value = 1;
  bool operator==(const PushOpacity&) const = default;
};

struct PushClip {
  Path path;
  bool operator==(const PushClip&) const = default;
};

// Scales about `anchor`.
struct PushScale {
  Point anchor;
  double x = 1;
  double y = 1;
  bool operator==(const PushScale&) const = default;
};

// Turns about `anchor`; positive angles turn clockwise.
struct PushRotation {
  Point anchor;
  double radians = 0;
  bool operator==(const PushRotation&) const = default;
};

// Casts a shadow of everything drawn inside the group.
struct PushShadow {
  Color color;
  double radius = 0;
  double x = 0;
  double y = 0;
  bool operator==(const PushShadow&) const = default;
};

// Recolours everything drawn inside the group: inverted when `invert` is set,
// then moved `grayscale` of the way (0 to 1) to the grey of equal luminance.
struct PushFilter {
  double grayscale = 0;
  bool invert = false;
  bool operator==(const PushFilter&) const = default;
};

struct Pop {
  bool operator==(const Pop&) const = default;
};

}  // namespace draw

using DrawCommand =
    std::variant<draw::Fill, draw::Stroke, draw::TextRun, draw::Named, draw::Bitmap, draw::PushOpacity, draw::PushClip,
                 draw::PushScale, draw::PushRotation, draw::PushShadow, draw::PushFilter, draw::Pop>;

// The commands [begin, end) that the view with identity `id` draws, laid out at `frame`.
struct IdentifiedGroup {
  std::string id;
  std::size_t begin = 0;
  std::size_t end = 0;
  Rect frame;
  Transition transition;
};

// The commands [begin, end) of a view whose changes of `value` are drawn with
// `animation` (see effects.h); `key` tells the view from the others by its place.
struct AnimatedGroup {
  std::string key;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::optional<Animation> animation;
  std::string value;
};

// What a laid-out view draws, back to front, for a backend to execute.
struct DisplayList {
  std::vector<DrawCommand> commands;
  // Outer groups come after the groups nested in them, in both lists.
  std::vector<IdentifiedGroup> groups;
  std::vector<AnimatedGroup> animated;
};

struct DrawingStyle {
  Color primary = Color::black();  // shapes and text without a foreground colour
  Color separator = Color::black().withOpacity(0.1);
};

DisplayList record(const LayoutNode& root, const DrawingStyle& style = {});

}  // namespace tovix::ui
