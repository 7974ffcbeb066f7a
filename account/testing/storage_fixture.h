#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/local_storage.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"

namespace tovix::account::testing {

// A home in a temporary folder with the application's defaults suite and a
// LocalStorage over it, on a manual clock.
struct StorageFixture {
  StorageFixture();

  void signIn(const std::string& userId) { defaults->set(LocalStorage::kUserIdKey, userId); }
  std::filesystem::path root() const { return paths.appDataFolder(); }
  // Files in `folder` whose names start with `prefix`.
  static std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                              const std::string& prefix);

  platform::testing::TempFolder home;
  platform::Paths paths;
  platform::ManualClock clock;
  std::unique_ptr<platform::Defaults> defaults;
  LocalStorage storage;
};

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace tovix::account::testing
