#include "store/native_apps_only_migration.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "apps/builtin/pim_personality_app.h"
#include "store/app_catalog_preferences.h"
#include "store/app_settings.h"

namespace tovix::store {

namespace {

using platform::DefaultsValue;
using AppIds = std::set<std::string, std::less<>>;

constexpr std::string_view kPausedAppIdsKey = AppCatalogPreferences::kPausedAppIdsKey;
constexpr std::string_view kRemovedCatalogAppIdsKey = AppCatalogPreferences::kRemovedCatalogAppIdsKey;
constexpr std::string_view kMenuVisibilityOverridesKey = AppCatalogPreferences::kMenuVisibilityOverridesKey;
constexpr std::string_view kHiddenBundledDeveloperAppIdsKey = "hiddenBundledDeveloperAppIds";
constexpr std::string_view kAppSettingsPrefix = AppSettings::kKeyPrefix;
constexpr std::string_view kAppMutedUntilPrefix = "appMutedUntil.";
constexpr std::string_view kPersonalityAppId = apps::PimPersonalitySystemApp::kId;

class SystemFileManager final : public NativeAppsOnlyMigration::FileManager {
 public:
  std::optional<std::vector<std::filesystem::path>> visibleEntries(
      const std::filesystem::path& folder) const override {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<std::filesystem::path> entries;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
      if (!it->path().filename().string().starts_with('.')) entries.push_back(it->path());
    }
    if (error) return std::nullopt;
    return entries;
  }

  bool exists(const std::filesystem::path& path) const override {
    std::error_code error;
    return std::filesystem::exists(path, error);
  }
};

bool holdsPackage(const NativeAppsOnlyMigration::FileManager& files, const std::filesystem::path& folder,
                  bool skipPersonality) {
  for (const auto& entry : files.visibleEntries(folder).value_or(std::vector<std::filesystem::path>{})) {
    if (skipPersonality && entry.filename() == kPersonalityAppId) continue;
    if (files.exists(entry / NativeAppsOnlyMigration::kManifestFile)) return true;
  }
  return false;
}

// Keeps the registered ids other than the personality app's; rewrites the
// list, sorted, only when something was dropped. A list holding anything but
// texts is left alone.
void filterAppIdList(platform::Defaults& defaults, std::string_view key, const AppIds& registered) {
  const auto list = defaults.array(key);
  if (!list) return;
  std::vector<std::string> keptIds;
  for (const auto& element : *list) {
    const auto* id = element.get<std::string>();
    if (!id) return;
    if (registered.contains(*id) && *id != kPersonalityAppId) keptIds.push_back(*id);
  }
  if (keptIds.size() == list->size()) return;
  std::sort(keptIds.begin(), keptIds.end());
  defaults.set(key, DefaultsValue::Array(keptIds.begin(), keptIds.end()));
}

void filterMenuVisibilityOverrides(platform::Defaults& defaults, const AppIds& registered) {
  auto overrides = defaults.dictionary(kMenuVisibilityOverridesKey);
  if (!overrides) return;
  const auto dropped = std::erase_if(*overrides, [&](const auto& entry) { return !registered.contains(entry.first); });
  if (dropped > 0) defaults.set(kMenuVisibilityOverridesKey, std::move(*overrides));
}

// An app's settings are "appSettings.<id>.<name>"; its mute is "appMutedUntil.<id>".
bool belongsToRegisteredApp(std::string_view key, const AppIds& registered) {
  if (key.starts_with(kAppSettingsPrefix)) {
    const auto rest = key.substr(kAppSettingsPrefix.size());
    return std::any_of(registered.begin(), registered.end(), [&](const std::string& id) {
      return rest.starts_with(id) && rest.substr(id.size()).starts_with('.');
    });
  }
  if (key.starts_with(kAppMutedUntilPrefix)) return registered.contains(key.substr(kAppMutedUntilPrefix.size()));
  return true;
}

}  // namespace

const NativeAppsOnlyMigration::FileManager& NativeAppsOnlyMigration::systemFileManager() {
  static const SystemFileManager manager;
  return manager;
}

std::filesystem::path NativeAppsOnlyMigration::workspacesDirectory(const platform::Paths& paths) {
  return paths.home() / "Tovix Apps";
}

bool NativeAppsOnlyMigration::runIfNeeded(const AppIds& registeredAppIds, platform::Defaults& appDefaults,
                                          platform::Defaults& standardDefaults,
                                          const std::filesystem::path& installedPackagesDirectory,
                                          const std::filesystem::path& workspacesDirectory,
                                          const FileManager& fileManager) {
  if (appDefaults.boolValue(kMarkerKey)) return false;

  const bool found = holdsPackage(fileManager, installedPackagesDirectory, true) ||
                     holdsPackage(fileManager, workspacesDirectory, false);

  filterAppIdList(appDefaults, kPausedAppIdsKey, registeredAppIds);
  filterAppIdList(appDefaults, kRemovedCatalogAppIdsKey, registeredAppIds);
  filterMenuVisibilityOverrides(appDefaults, registeredAppIds);
  appDefaults.remove(kHiddenBundledDeveloperAppIdsKey);
  for (const auto& key : standardDefaults.storedKeys()) {
    if (!belongsToRegisteredApp(key, registeredAppIds)) standardDefaults.remove(key);
  }

  appDefaults.set(kMarkerKey, true);
  return found;
}

}  // namespace tovix::store
