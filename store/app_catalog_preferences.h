#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/defaults.h"

namespace tovix::store {

// What the user made of the app catalog: the paused apps, the apps taken out
// of the catalog and the app menu's own choice to show or hide an app. All
// three live in the application's defaults suite.
struct AppCatalogPreferences {
  static constexpr const char* kPausedAppIdsKey = "pausedAppIds";
  // Stored sorted ascending.
  static constexpr const char* kRemovedCatalogAppIdsKey = "removedCatalogAppIds";
  static constexpr const char* kMenuVisibilityOverridesKey = "appMenuVisibilityOverrides";

  std::set<std::string> pausedAppIds;
  std::set<std::string> removedCatalogAppIds;
  std::map<std::string, bool> menuVisibilityOverrides;

  // The built-in apps that the catalog held before apps could be taken out
  // of it.
  static const std::set<std::string>& legacyNativeCatalogAppIds();

  // Takes each value the defaults hold in the expected shape; a field whose
  // stored value has another shape keeps its value. When no list of removed
  // apps is stored, it becomes the paused apps of the legacy catalog, and that
  // list is written back so that later loads find it.
  void loadAppPreferences(platform::Defaults& appDefaults);

  friend bool operator==(const AppCatalogPreferences&, const AppCatalogPreferences&) = default;
};

}  // namespace tovix::store
