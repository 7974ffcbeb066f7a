#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/defaults.h"
#include "platform/paths.h"

namespace tovix::store {

// A one-time clean-up of the preferences that apps made or installed by the
// user left behind, now that only the built-in apps run, and a check whether
// any such app package is still on disk so that the user can be told. It
// deletes no file or folder: only defaults entries change.
class NativeAppsOnlyMigration {
 public:
  // The folder reads the check needs.
  class FileManager {
   public:
    virtual ~FileManager() = default;
    // The entries directly inside `folder`, hidden ones left out; nothing
    // when the folder cannot be listed.
    virtual std::optional<std::vector<std::filesystem::path>> visibleEntries(
        const std::filesystem::path& folder) const = 0;
    virtual bool exists(const std::filesystem::path& path) const = 0;
  };

  // Reads the real file system.
  static const FileManager& systemFileManager();

  static constexpr const char* kMarkerKey = "nativeAppsOnlyMigration.v1";
  // The folder of installed packages inside the application-support folder.
  static constexpr const char* kInstalledPackagesFolder = "tovix-apps";
  // What makes an entry of either folder an app package.
  static constexpr const char* kManifestFile = "tovix.app.json";

  // "Tovix Apps" in the user's home folder, where app workspaces were kept.
  static std::filesystem::path workspacesDirectory(const platform::Paths& paths);

  // Runs once per app-defaults suite: true when it ran now and found at least
  // one app package in either folder; false when it found none or had run
  // before. A folder that cannot be listed holds no package; a preference of
  // an unexpected kind is left as it is.
  static bool runIfNeeded(const std::set<std::string, std::less<>>& registeredAppIds, platform::Defaults& appDefaults,
                          platform::Defaults& standardDefaults, const std::filesystem::path& installedPackagesDirectory,
                          const std::filesystem::path& workspacesDirectory, const FileManager& fileManager);
};

}  // namespace tovix::store
