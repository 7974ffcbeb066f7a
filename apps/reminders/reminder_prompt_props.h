#pragma once

#include <optional>
#include <string>

#include "agents/any_codable.h"

namespace tovix::apps {

// What the reminder prompt shows, read from its surface props. A key that is
// absent or of another type takes its default; the props are never refused.
struct ReminderPromptProps {
  struct Secondary {
    std::string label;
    std::string action;
    friend bool operator==(const Secondary&, const Secondary&) = default;
  };

  std::string title;
  // Present only when not empty.
  std::optional<std::string> body;
  std::string primaryLabel = "Done";
  std::string primaryAction = "confirm";
  // Present only when both its label and its action are.
  std::optional<Secondary> secondary;
  // The text block with the primary button on its right, no secondary button.
  bool actionsTrailing = false;
  // Present only when greater than 0.
  std::optional<double> countdownSeconds;

  static ReminderPromptProps read(const agents::AnyCodable::Map& props);

  friend bool operator==(const ReminderPromptProps&, const ReminderPromptProps&) = default;
};

// How much of the countdown bar is still filled, 0 to 1, `elapsed` seconds
// into a countdown of `duration` seconds.
double countdownFraction(double duration, double elapsed);

}  // namespace tovix::apps
