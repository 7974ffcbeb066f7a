#include "store/native_apps_only_migration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::store {
namespace {

using platform::DefaultsValue;
using Array = DefaultsValue::Array;
using Dictionary = DefaultsValue::Dictionary;
namespace fs = std::filesystem;

constexpr const char* kCodex = "codex";
constexpr const char* kCursor = "cursor";
constexpr const char* kMusic = "music";
constexpr const char* kPersonality = "pim-personality";

// Passes every call to the real file system and remembers the folders listed.
class RecordingFileManager final : public NativeAppsOnlyMigration::FileManager {
 public:
  std::optional<std::vector<fs::path>> visibleEntries(const fs::path& folder) const override {
    listed.push_back(folder);
    return NativeAppsOnlyMigration::systemFileManager().visibleEntries(folder);
  }
  bool exists(const fs::path& path) const override { return NativeAppsOnlyMigration::systemFileManager().exists(path); }

  mutable std::vector<fs::path> listed;
};

// The installed-packages folder and the workspaces folder.
struct Folders {
  fs::path installed;
  fs::path workspaces;
};

class NativeAppsOnlyMigrationTest : public ::testing::Test {
 protected:
  fs::path installed() const { return folder_ / "data" / NativeAppsOnlyMigration::kInstalledPackagesFolder; }
  fs::path workspaces() const { return folder_ / "Tovix Apps"; }

  // Makes `entry` a folder inside `parent`, with the manifest when asked.
  static void makeEntry(const fs::path& parent, const std::string& entry, bool withManifest) {
    fs::create_directories(parent / entry);
    if (withManifest) std::ofstream(parent / entry / NativeAppsOnlyMigration::kManifestFile) << "{}";
  }

  // Every path in both app folders, to show that nothing was deleted.
  std::set<fs::path> appFiles() const {
    std::set<fs::path> paths;
    for (const auto& root : {installed().parent_path(), workspaces()}) {
      if (!fs::is_directory(root)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(entry.path());
    }
    return paths;
  }

  bool run(const NativeAppsOnlyMigration::FileManager& files = NativeAppsOnlyMigration::systemFileManager()) {
    return NativeAppsOnlyMigration::runIfNeeded({kCodex, kCursor, kMusic, kPersonality}, *appDefaults_, *standard_,
                                                installed(), workspaces(), files);
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_;
  std::unique_ptr<platform::Defaults> appDefaults_ =
      std::make_unique<platform::Defaults>(folder_ / "config" / "app.json", clock_);
  std::unique_ptr<platform::Defaults> standard_ =
      std::make_unique<platform::Defaults>(folder_ / "config" / "standard.json", clock_);
};

TEST_F(NativeAppsOnlyMigrationTest, FindsAPackageOnlyInAVisibleEntryHoldingAManifest) {
  struct Case {
    std::string name;
    std::function<void(const Folders&)> arrange;
    bool found;
  };
  const std::vector<Case> cases = {
      {"no folders", [](const Folders&) {}, false},
      {"an installed package", [](const Folders& f) { makeEntry(f.installed, "notes", true); }, true},
      {"a workspace", [](const Folders& f) { makeEntry(f.workspaces, "notes", true); }, true},
      {"an installed personality app", [](const Folders& f) { makeEntry(f.installed, kPersonality, true); }, false},
      {"a personality workspace", [](const Folders& f) { makeEntry(f.workspaces, kPersonality, true); }, true},
      {"a folder without manifest", [](const Folders& f) { makeEntry(f.installed, "notes", false); }, false},
      {"a hidden package", [](const Folders& f) { makeEntry(f.workspaces, ".notes", true); }, false},
      {"a file in place of a package folder",
       [](const Folders& f) {
         fs::create_directories(f.installed);
         std::ofstream(f.installed / "notes") << "{}";
       },
       false},
      {"an unlistable installed folder beside a workspace",
       [](const Folders& f) {
         fs::create_directories(f.installed.parent_path());
         std::ofstream(f.installed) << "not a folder";
         makeEntry(f.workspaces, "notes", true);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(installed().parent_path());
    fs::remove_all(workspaces());
    appDefaults_->remove(NativeAppsOnlyMigration::kMarkerKey);
    c.arrange({installed(), workspaces()});
    const auto filesBefore = appFiles();

    EXPECT_EQ(run(), c.found);
    EXPECT_TRUE(appDefaults_->boolValue(NativeAppsOnlyMigration::kMarkerKey));
    EXPECT_EQ(appFiles(), filesBefore);
  }
}

TEST_F(NativeAppsOnlyMigrationTest, StopsLookingAtTheFirstInstalledPackage) {
  makeEntry(installed(), "notes", true);
  makeEntry(workspaces(), "sketch", true);
  RecordingFileManager files;

  EXPECT_TRUE(run(files));
  EXPECT_EQ(files.listed, std::vector<fs::path>{installed()});
}

TEST_F(NativeAppsOnlyMigrationTest, RunsOncePerAppDefaultsSuite) {
  appDefaults_->set("hiddenBundledDeveloperAppIds", Array{"old"});
  EXPECT_FALSE(run());
  EXPECT_FALSE(appDefaults_->object("hiddenBundledDeveloperAppIds"));

  makeEntry(installed(), "notes", true);
  appDefaults_->set("pausedAppIds", Array{"gone"});
  appDefaults_->set("hiddenBundledDeveloperAppIds", true);
  standard_->set("appSettings.gone.volume", 3);
  RecordingFileManager files;

  EXPECT_FALSE(run(files));
  EXPECT_TRUE(files.listed.empty());
  EXPECT_EQ(appDefaults_->array("pausedAppIds"), Array{"gone"});
  EXPECT_TRUE(appDefaults_->object("hiddenBundledDeveloperAppIds"));
  EXPECT_TRUE(standard_->object("appSettings.gone.volume"));
}

TEST_F(NativeAppsOnlyMigrationTest, FiltersBothAppIdListsToRegisteredBuiltInApps) {
  struct Case {
    std::string name;
    DefaultsValue stored;
    DefaultsValue expected;
  };
  const std::vector<Case> cases = {
      {"unregistered and personality ids dropped", Array{"gone", kCodex, kPersonality}, Array{kCodex}},
      {"a kept list keeps its order", Array{kMusic, kCursor, kCodex}, Array{kMusic, kCursor, kCodex}},
      {"a shortened list is sorted", Array{kMusic, "gone", kCodex}, Array{kCodex, kMusic}},
      {"a list with a number is left alone", Array{"gone", kCodex, 5}, Array{"gone", kCodex, 5}},
      {"a text is left alone", DefaultsValue("gone"), DefaultsValue("gone")},
  };
  for (const char* key : {"pausedAppIds", "removedCatalogAppIds"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(key) + ": " + c.name);
      appDefaults_->remove(NativeAppsOnlyMigration::kMarkerKey);
      appDefaults_->set(key, c.stored);

      run();

      EXPECT_EQ(appDefaults_->object(key), c.expected);
    }
  }
}

TEST_F(NativeAppsOnlyMigrationTest, KeepsMenuOverridesOfRegisteredAppsOnly) {
  struct Case {
    std::string name;
    DefaultsValue stored;
    DefaultsValue expected;
  };
  const std::vector<Case> cases = {
      {"unregistered entries dropped", Dictionary{{kCodex, true}, {"gone", false}, {kPersonality, false}},
       Dictionary{{kCodex, true}, {kPersonality, false}}},
      {"registered entries kept", Dictionary{{kCodex, true}}, Dictionary{{kCodex, true}}},
      {"a list is left alone", Array{"gone"}, Array{"gone"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    appDefaults_->remove(NativeAppsOnlyMigration::kMarkerKey);
    appDefaults_->set("appMenuVisibilityOverrides", c.stored);

    run();

    EXPECT_EQ(appDefaults_->object("appMenuVisibilityOverrides"), c.expected);
  }
}

TEST_F(NativeAppsOnlyMigrationTest, RemovesStandardAppKeysOfUnregisteredApps) {
  struct Case {
    std::string key;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"appSettings.codex.volume", true},
      {"appSettings.codex", false},
      {"appSettings.codexx.volume", false},
      {"appSettings.gone.volume", false},
      {"appSettings.", false},
      {"appMutedUntil.codex", true},
      {"appMutedUntil.codex.volume", false},
      {"appMutedUntil.gone", false},
      {"appMutedUntil.", false},
      {"theme", true},
  };
  for (const auto& c : cases) standard_->set(c.key, 1);
  appDefaults_->set("appSettings.gone.volume", 1);

  run();

  for (const auto& c : cases) EXPECT_EQ(standard_->object(c.key).has_value(), c.kept) << c.key;
  EXPECT_TRUE(appDefaults_->object("appSettings.gone.volume"));
}

}  // namespace
}  // namespace tovix::store
