#pragma once

#include <functional>
#include <string>

#include "agents/any_codable.h"
#include "platform/clock.h"
#include "ui/view.h"

namespace tovix::apps {

// The reminder prompt card: title, optional body, a primary pill button, an
// optional secondary text button and an optional countdown bar along the
// bottom edge. A button press sends its action id; the card decides nothing.
struct ReminderPromptSurfaceView {
  agents::AnyCodable::Map props;
  std::function<void(const std::string& actionId)> sendAction;
  // When the card was first shown: the countdown's start, kept across props updates.
  platform::Date shownAt = 0;

  ui::View view(platform::Date now) const;
};

}  // namespace tovix::apps
