#pragma once

#include <optional>
#include <string>

#include "control/arbitration/app_attention_mode.h"
#include "platform/clock.h"

namespace tovix::control {

// One app's attention claim. The apps runtime keeps priorities within 0 to
// 100; nothing here enforces it.
struct AppControlState {
  std::string appId;
  AppAttentionMode attentionMode = AppAttentionMode::background;
  double attentionPriority = 0;
  std::optional<std::string> reason;
  // The newer claim wins a tie.
  platform::Date updatedAt = 0;

  friend bool operator==(const AppControlState&, const AppControlState&) = default;
};

}  // namespace tovix::control
