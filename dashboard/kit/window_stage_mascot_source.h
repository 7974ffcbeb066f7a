#pragma once

#include <string>

#include "dashboard/kit/window_image_source.h"
#include "ui/view.h"

namespace tovix::dashboard {

// What a stage shows as its mascot: the mascot's looping clip, a still
// picture, or an empty slot when there is no mascot to show.
struct WindowStageMascotSource {
  enum class Kind { live, still, placeholder };

  // The tallest the empty slot is drawn.
  static constexpr double placeholderHeight = 150;

  Kind kind = Kind::placeholder;
  // The clip's address, for a live mascot.
  std::string clipAddress;
  // The picture, for a still mascot.
  WindowImageSource picture;

  static WindowStageMascotSource live(std::string clipAddress) { return {Kind::live, std::move(clipAddress), {}}; }
  static WindowStageMascotSource still(WindowImageSource picture) { return {Kind::still, {}, std::move(picture)}; }
  static WindowStageMascotSource placeholder() { return {}; }

  bool operator==(const WindowStageMascotSource& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::live) return clipAddress == other.clipAddress;
    return kind == Kind::placeholder || picture == other.picture;
  }
};

// The mascot figure for `source`, `height` points tall, standing on the
// bottom of a slot two thirds as wide. Clips are not played: a live mascot
// shows the empty slot like a placeholder.
ui::View windowStageMascotFigure(const WindowStageMascotSource& source, double height);

}  // namespace tovix::dashboard
