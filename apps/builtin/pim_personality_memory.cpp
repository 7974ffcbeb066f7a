#include "apps/builtin/pim_personality_memory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tovix::apps {
namespace {

std::int64_t readCount(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
      return std::numeric_limits<std::int64_t>::max();
    }
    return value.get<std::int64_t>();
  }
  if (!value.is_number()) return 0;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return 0;
  constexpr double kLimit = 9.2e18;  // inside the range of a 64-bit integer
  if (number >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (number <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(number);
}

}  // namespace

std::string PimPersonalityMemory::encode() const {
  nlohmann::json rulesJson = nlohmann::json::object();
  for (const auto& [id, state] : rules) {
    nlohmann::json entry = {{"count", state.count}};
    if (state.lastAt) entry["lastAt"] = *state.lastAt;
    rulesJson[id] = std::move(entry);
  }
  return nlohmann::json{{"dayKey", dayKey}, {"rules", std::move(rulesJson)}, {"recent", recent}}.dump();
}

std::optional<PimPersonalityMemory> PimPersonalityMemory::decode(const std::string& bytes) {
  const auto json = nlohmann::json::parse(bytes, nullptr, false);
  if (!json.is_object() || !json.contains("dayKey") || !json["dayKey"].is_string()) return std::nullopt;
  PimPersonalityMemory memory{.dayKey = json["dayKey"].get<std::string>()};
  if (const auto rules = json.find("rules"); rules != json.end() && rules->is_object()) {
    for (const auto& [id, entry] : rules->items()) {
      if (!entry.is_object()) continue;
      RuleState state;
      if (const auto count = entry.find("count"); count != entry.end()) state.count = readCount(*count);
      if (const auto lastAt = entry.find("lastAt"); lastAt != entry.end() && lastAt->is_string()) {
        state.lastAt = lastAt->get<std::string>();
      }
      memory.rules[id] = state;
    }
  }
  if (const auto recent = json.find("recent"); recent != json.end() && recent->is_array()) {
    const bool allTexts =
        std::all_of(recent->begin(), recent->end(), [](const auto& input) { return input.is_string(); });
    if (allTexts) memory.recent = recent->get<std::vector<std::string>>();
  }
  return memory;
}

}  // namespace tovix::apps
