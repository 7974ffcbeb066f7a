#include "account/local_storage.h"

#include "account/user_id.h"
#include "platform/files.h"
#include "platform/log.h"

namespace tovix::account {

namespace {
constexpr const char* kStorageLogComponent = "LocalStorage";
}  // namespace

LocalStorage::LocalStorage(const platform::Paths& paths, const platform::Defaults& defaults,
                           const platform::Clock& clock)
    : root_(paths.appDataFolder()), defaults_(defaults), jsonFile_(clock) {}

const std::filesystem::path& LocalStorage::appSupportDir() {
  // A failure shows later, when a reader or writer uses the folder.
  std::call_once(rootCreated_, [this] { platform::createPrivateFolder(root_); });
  return root_;
}

std::optional<std::filesystem::path> LocalStorage::userScopedDir(const std::optional<std::string>& userId) {
  if (!userId || userId->empty()) return appSupportDir();
  if (!isValidUserId(*userId)) {
    platform::logLine(kStorageLogComponent, "refused a user id of " + std::to_string(userId->size()) +
                                      " characters as a folder name: only letters, digits, - and _ are allowed");
    return std::nullopt;
  }
  const auto folder = appSupportDir() / *userId;
  platform::createPrivateFolder(folder);
  return folder;
}

std::optional<std::string> LocalStorage::currentUserId() const {
  auto userId = defaults_.string(kUserIdKey);
  if (!userId || userId->empty()) return std::nullopt;
  return userId;
}

void LocalStorage::save(const std::string& fileName, const nlohmann::json& document,
                        const std::optional<std::string>& userId) {
  const auto file = locate(fileName, userId);
  if (!file) {
    platform::consoleLine("Failed to save " + fileName + ": the account's folder is not available");
    return;
  }
  jsonFile_.write(*file, document);
}

std::optional<std::filesystem::path> LocalStorage::locate(const std::string& fileName,
                                                          const std::optional<std::string>& userId) {
  const auto effective = userId ? userId : currentUserId();
  const auto folder = userScopedDir(effective);
  if (!folder) return std::nullopt;
  if (effective && !effective->empty()) migrateRootJsonFilesToUserFolderIfNeeded(*effective);
  return *folder / fileName;
}

void LocalStorage::migrateRootJsonFilesToUserFolderIfNeeded(const std::string& userId) {
  const auto folder = userScopedDir(userId);
  if (!folder) return;
  int moved = 0;
  for (const char* name : kJsonUserScopedFilenames) {
    const auto source = appSupportDir() / name;
    const auto destination = *folder / name;
    std::error_code error;
    if (!std::filesystem::exists(source, error) || std::filesystem::exists(destination, error)) continue;
    std::filesystem::rename(source, destination, error);
    if (error) {
      // The root copy stays for the next call's attempt.
      platform::logLine(kStorageLogComponent, "migrate " + std::string(name) + " failed: " + error.message());
    } else {
      ++moved;
    }
  }
  cleanupRootUserScopedFiles(*folder);
  if (moved > 0) {
    platform::logLine(kStorageLogComponent,
                      "migrated " + std::to_string(moved) + " JSON file(s) to " + userId + "/ subfolder");
  }
}

void LocalStorage::cleanupRootUserScopedFiles(const std::filesystem::path& userFolder) {
  for (const char* name : kJsonUserScopedFilenames) {
    const auto rootCopy = appSupportDir() / name;
    std::error_code error;
    if (!std::filesystem::exists(rootCopy, error) || !std::filesystem::exists(userFolder / name, error)) continue;
    std::filesystem::remove(rootCopy, error);
    if (error)
      platform::logLine(kStorageLogComponent, "cleanup root " + std::string(name) + " failed: " + error.message());
  }
}

}  // namespace tovix::account
