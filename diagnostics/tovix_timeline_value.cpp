#include "diagnostics/tovix_timeline_value.h"

#include <cmath>

namespace tovix::diagnostics {

nlohmann::json TovixTimelineValue::toJson() const {
  return std::visit(
      [](const auto& value) -> nlohmann::json {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Array>) {
          auto array = nlohmann::json::array();
          for (const auto& element : value) array.push_back(element.toJson());
          return array;
        } else if constexpr (std::is_same_v<T, Object>) {
          auto object = nlohmann::json::object();
          for (const auto& [key, element] : value) object[key] = element.toJson();
          return object;
        } else {
          return nlohmann::json(value);
        }
      },
      storage_);
}

std::optional<TovixTimelineValue> TovixTimelineValue::jsonSafe(const std::any& value) {
  const auto finite = [](auto number) -> std::optional<TovixTimelineValue> {
    if (!std::isfinite(number)) return std::nullopt;
    return TovixTimelineValue(static_cast<double>(number));
  };
  if (std::any_cast<std::nullptr_t>(&value)) return TovixTimelineValue();
  if (const auto* flag = std::any_cast<bool>(&value)) return TovixTimelineValue(*flag);
  if (const auto* number = std::any_cast<int>(&value)) return TovixTimelineValue(*number);
  if (const auto* number = std::any_cast<long>(&value)) return TovixTimelineValue(std::int64_t{*number});
  if (const auto* number = std::any_cast<long long>(&value)) return TovixTimelineValue(std::int64_t{*number});
  if (const auto* number = std::any_cast<double>(&value)) return finite(*number);
  if (const auto* number = std::any_cast<float>(&value)) return finite(*number);
  if (const auto* number = std::any_cast<long double>(&value)) return finite(*number);
  if (const auto* text = std::any_cast<std::string>(&value)) return TovixTimelineValue(*text);
  if (const auto* text = std::any_cast<const char*>(&value))
    return *text ? TovixTimelineValue(*text) : TovixTimelineValue();
  if (const auto* texts = std::any_cast<Strings>(&value)) return TovixTimelineValue(*texts);
  if (const auto* list = std::any_cast<std::vector<std::any>>(&value)) {
    Array array;
    for (const auto& element : *list) {
      if (auto converted = jsonSafe(element)) array.push_back(std::move(*converted));
    }
    return TovixTimelineValue(std::move(array));
  }
  if (const auto* dictionary = std::any_cast<std::map<std::string, std::any>>(&value)) {
    Object object;
    for (const auto& [key, element] : *dictionary) {
      if (auto converted = jsonSafe(element)) object.emplace(key, std::move(*converted));
    }
    return TovixTimelineValue(std::move(object));
  }
  return std::nullopt;
}

bool operator==(const TovixTimelineValue& a, const TovixTimelineValue& b) { return a.storage_ == b.storage_; }

}  // namespace tovix::diagnostics
