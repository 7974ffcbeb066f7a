#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/enum_names.h"

namespace tovix::apps {

// A feed the runtime delivers to an app while it runs.
struct TovixAppSubscription {
  // input: a mascot input or environment condition ("time::hour"); the two
  // connector kinds: a registered connector's events or interactions.
  enum class Kind : std::uint8_t { input, connectorEvent, connectorInteraction };

  static constexpr auto kKindNames = platform::enumNames<Kind>({{Kind::input, "input"},
                                                                {Kind::connectorEvent, "connectorEvent"},
                                                                {Kind::connectorInteraction, "connectorInteraction"}});

  Kind kind = Kind::input;
  // The input name, or the connector id.
  std::string target;

  nlohmann::ordered_json toJson() const;
  static TovixAppSubscription fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppSubscription&, const TovixAppSubscription&) = default;
};

// A repeating timer of an app. An absent, zero or negative interval is never scheduled.
struct TovixAppTimerDeclaration {
  std::optional<double> everyMinutes;

  nlohmann::ordered_json toJson() const;
  static TovixAppTimerDeclaration fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppTimerDeclaration&, const TovixAppTimerDeclaration&) = default;
};

}  // namespace tovix::apps
