#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace tovix::apps {

// One request of an app that the runtime context guard refused.
struct AppRuntimeGuardEvent {
  platform::Date at = 0;
  std::string appId;
  std::string capability;
  std::string method;   // the operation, in the guard's naming ("storage.write")
  std::string outcome;  // "denied" or "invalid_payload"
  std::optional<std::string> detail;
  std::optional<std::string> surfaceId;

  // "at" as seconds since 1970; "detail" and "surfaceId" only when present.
  nlohmann::ordered_json toJson() const;
  static AppRuntimeGuardEvent fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const AppRuntimeGuardEvent&, const AppRuntimeGuardEvent&) = default;
};

}  // namespace tovix::apps
