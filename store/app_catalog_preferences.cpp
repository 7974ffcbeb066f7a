#include "store/app_catalog_preferences.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace tovix::store {

namespace {

using platform::DefaultsValue;

// The ids when the list holds texts only.
std::optional<std::set<std::string>> appIds(const platform::Defaults& defaults, const char* key) {
  const auto list = defaults.array(key);
  if (!list) return std::nullopt;
  std::set<std::string> ids;
  for (const auto& element : *list) {
    const auto* id = element.get<std::string>();
    if (!id) return std::nullopt;
    ids.insert(*id);
  }
  return ids;
}

// The overrides when every value is a Boolean.
std::optional<std::map<std::string, bool>> visibilityOverrides(const platform::Defaults& defaults) {
  const auto dictionary = defaults.dictionary(AppCatalogPreferences::kMenuVisibilityOverridesKey);
  if (!dictionary) return std::nullopt;
  std::map<std::string, bool> overrides;
  for (const auto& [id, value] : *dictionary) {
    const auto* visible = value.get<bool>();
    if (!visible) return std::nullopt;
    overrides.emplace(id, *visible);
  }
  return overrides;
}

}  // namespace

const std::set<std::string>& AppCatalogPreferences::legacyNativeCatalogAppIds() {
  static const std::set<std::string> ids = {"break",  "claude-code", "codex", "cursor",   "focus",         "grok-build",
                                            "hermes", "kimi-code",   "music", "opencode", "system-health", "water"};
  return ids;
}

void AppCatalogPreferences::loadAppPreferences(platform::Defaults& appDefaults) {
  if (auto paused = appIds(appDefaults, kPausedAppIdsKey)) pausedAppIds = std::move(*paused);
  if (auto removed = appIds(appDefaults, kRemovedCatalogAppIdsKey)) {
    removedCatalogAppIds = std::move(*removed);
  } else {
    removedCatalogAppIds.clear();
    std::ranges::set_intersection(legacyNativeCatalogAppIds(), pausedAppIds,
                                  std::inserter(removedCatalogAppIds, removedCatalogAppIds.end()));
    // A std::set iterates in ascending order, as the list is stored.
    appDefaults.set(kRemovedCatalogAppIdsKey,
                    DefaultsValue::Array(removedCatalogAppIds.begin(), removedCatalogAppIds.end()));
  }
  if (auto overrides = visibilityOverrides(appDefaults)) menuVisibilityOverrides = std::move(*overrides);
}

}  // namespace tovix::store
