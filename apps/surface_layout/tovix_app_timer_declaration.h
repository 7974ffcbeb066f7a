#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tovix::apps {

// A manifest timer: its app's onTimer runs every everyMinutes x 60 seconds.
// A timer without a positive period is never scheduled.
struct TovixAppTimerDeclaration {
  std::optional<double> everyMinutes;

  friend bool operator==(const TovixAppTimerDeclaration&, const TovixAppTimerDeclaration&) = default;
};

// Throws platform::DecodingError when the value is not an object or its
// "everyMinutes" is not a number.
TovixAppTimerDeclaration decodeTimerDeclaration(const nlohmann::json& json, const std::string& codingPath = {});
nlohmann::json encode(const TovixAppTimerDeclaration& declaration);

}  // namespace tovix::apps
