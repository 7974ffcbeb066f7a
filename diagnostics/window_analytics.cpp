#include "diagnostics/window_analytics.h"

#include <cstdint>
#include <vector>

namespace tovix::diagnostics {

namespace {

std::optional<AnalyticsProperties> kept(const std::any& value) {
  if (const auto* surface = std::any_cast<WindowSurface>(&value)) return AnalyticsProperties(rawValue(*surface));
  if (const auto* text = std::any_cast<std::string>(&value)) return AnalyticsProperties(*text);
  if (const auto* literal = std::any_cast<const char*>(&value)) return AnalyticsProperties(*literal);
  if (const auto* flag = std::any_cast<bool>(&value)) return AnalyticsProperties(*flag);
  if (const auto* number = std::any_cast<int>(&value)) return AnalyticsProperties(*number);
  if (const auto* number = std::any_cast<std::int64_t>(&value)) return AnalyticsProperties(*number);
  if (const auto* texts = std::any_cast<std::vector<std::string>>(&value)) return AnalyticsProperties(*texts);
  return std::nullopt;
}

}  // namespace

AnalyticsProperties WindowAnalytics::sanitized(const Extras& extras) {
  auto properties = AnalyticsProperties::object();
  for (const auto& [key, value] : extras) {
    if (auto converted = kept(value)) properties[std::string(rawValue(key))] = std::move(*converted);
  }
  return properties;
}

AnalyticsProperties WindowAnalytics::clickProperties(WindowAction action, const std::string& place,
                                                     const Extras& extras) {
  auto properties = sanitized(extras);
  properties["action"] = rawValue(action);
  properties["place"] = place;
  return properties;
}

AnalyticsProperties WindowAnalytics::navProperties(const std::string& from, const std::string& to,
                                                   const std::string& entrypoint, const Extras& placeState,
                                                   const Extras& extras) {
  auto merged = extras;
  merged.insert(placeState.begin(), placeState.end());
  auto properties = sanitized(merged);
  properties["from_section"] = from;
  properties["to_section"] = to;
  properties["entrypoint"] = entrypoint;
  return properties;
}

AnalyticsProperties WindowAnalytics::settingsPageProperties(const std::string& from, const std::string& to,
                                                            const std::string& entrypoint, const Extras& extras) {
  auto properties = sanitized(extras);
  properties["from_page"] = from;
  properties["page"] = to;
  properties["entrypoint"] = entrypoint;
  return properties;
}

std::map<std::string, std::string> WindowAnalytics::routeInfo(WindowAction action,
                                                              std::optional<WindowSurface> surface) {
  std::map<std::string, std::string> info{{"entrypoint", std::string(rawValue(action))}};
  if (surface) info["surface"] = rawValue(*surface);
  return info;
}

}  // namespace tovix::diagnostics
