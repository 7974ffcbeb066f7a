#pragma once

#include <functional>
#include <optional>
#include <string>

#include "control/arbitration/app_attention_mode.h"
#include "control/arbitration/app_display_request.h"

namespace tovix::apps {

// An app's claim on the control layer's attention.
struct AppControlContext {
  std::function<void(control::AppAttentionMode, double priority, const std::optional<std::string>& reason)>
      setAttention;
  std::function<void()> clearAttention;
};

// An app's status item on the display HUD.
struct DisplayContext {
  std::function<void(const control::AppDisplayRequest&)> publish;
  std::function<void()> clear;
};

}  // namespace tovix::apps
