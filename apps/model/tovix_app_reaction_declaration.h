#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/enum_names.h"

namespace tovix::apps {

// pulse: the app asks for the reaction as one short beat; held: the app keeps
// it on until it releases it.
enum class TovixAppRequestLifetime : std::uint8_t { pulse, held };

inline constexpr auto kTovixAppRequestLifetimeNames = platform::enumNames<TovixAppRequestLifetime>(
    {{TovixAppRequestLifetime::pulse, "pulse"}, {TovixAppRequestLifetime::held, "held"}});

// A mascot input an app may ask for ("behavior::working", "action::drinkWater")
// and when. Lists identify a declaration by its input.
struct TovixAppReactionDeclaration {
  std::string input;
  std::optional<TovixAppRequestLifetime> lifetime;
  std::string when;  // for people: "While the agent is working"
  std::optional<std::string> guidance;
  std::optional<std::vector<std::string>> respondsTo;

  const std::string& identity() const { return input; }

  // Absent optional fields are left out.
  nlohmann::ordered_json toJson() const;
  // Throws platform::DecodingError naming the failing key.
  static TovixAppReactionDeclaration fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppReactionDeclaration&, const TovixAppReactionDeclaration&) = default;
};

}  // namespace tovix::apps
