#include "diagnostics/tovix_timeline_value.h"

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

bool operator==(const TovixTimelineValue& a, const TovixTimelineValue& b) { return a.storage_ == b.storage_; }

}  // namespace tovix::diagnostics
