#include "diagnostics/analytics_properties.h"

namespace tovix::diagnostics {

std::optional<std::string> stringProperty(const AnalyticsProperties& properties, std::string_view key) {
  if (!properties.is_object()) return std::nullopt;
  const auto value = properties.find(key);
  if (value == properties.end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace tovix::diagnostics
