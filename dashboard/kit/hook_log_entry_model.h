#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/window_image_source.h"

namespace tovix::dashboard {

// One hook event received while the user tests an agent connection.
struct HookLogEntryModel {
  std::string id;
  std::string time;  // already formatted
  std::string event;
  std::optional<std::string> eventName;
  std::string reaction;
  WindowImageSource pose;
  std::optional<bool> isReady;  // absent: no readiness is shown

  bool operator==(const HookLogEntryModel&) const = default;
};

}  // namespace tovix::dashboard
