#pragma once

#include <optional>
#include <string>

namespace tovix::dashboard {

// The stage's time-of-day look.
enum class WindowBandStyle { day, sunset, night };

// The copy of a page stage's headline: what the mascot is doing now.
struct WindowMomentModel {
  std::string eyebrow;
  std::string name;
  std::string action;
  std::optional<std::string> note;
  WindowBandStyle band = WindowBandStyle::day;

  bool operator==(const WindowMomentModel&) const = default;
};

}  // namespace tovix::dashboard
