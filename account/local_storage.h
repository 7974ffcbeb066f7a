#pragma once

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "account/json_file.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/paths.h"

namespace tovix::account {

// Where the application keeps its files: the application-support folder (the
// signed-out state's files) and one sub-folder per signed-in account, and the
// stores' JSON files in them.
//
// A user id names a folder only when it is valid (see isValidUserId); a refused
// id logs an error and gives no folder, so nothing of an account can land in
// the anonymous root.
class LocalStorage {
 public:
  static constexpr const char* kUserIdKey = "auth_user_id";
  // Root files that earlier versions kept and that move into the account's folder.
  static constexpr std::array<const char*, 2> kJsonUserScopedFilenames = {"mascots.json", "sessions.json"};

  // `defaults` is the application's suite (it holds the signed-in user id).
  LocalStorage(const platform::Paths& paths, const platform::Defaults& defaults, const platform::Clock& clock);

  // The root, created (0700, with its parents) on first use.
  const std::filesystem::path& appSupportDir();
  // The root for an absent or empty id, else the account's folder, created on
  // every call; nothing for a refused id.
  std::optional<std::filesystem::path> userScopedDir(const std::optional<std::string>& userId);
  std::optional<std::string> currentUserId() const;

  // `userId` absent means whoever is signed in now; empty means the root.
  template <class T>
  std::optional<T> load(const std::string& fileName, const JsonFile::Decoder<T>& decode,
                        const std::optional<std::string>& userId = std::nullopt) {
    const auto file = locate(fileName, userId);
    if (!file) return std::nullopt;
    return jsonFile_.load(*file, decode);
  }
  template <class T>
  std::optional<std::vector<T>> loadList(const std::string& fileName, const JsonFile::Decoder<T>& decode,
                                         const std::optional<std::string>& userId = std::nullopt) {
    const auto file = locate(fileName, userId);
    if (!file) return std::nullopt;
    return jsonFile_.loadList(*file, decode);
  }
  void save(const std::string& fileName, const nlohmann::json& document,
            const std::optional<std::string>& userId = std::nullopt);

  // Moves the root's copies of kJsonUserScopedFilenames into the account's
  // folder when it lacks them; drops root copies the folder already has.
  void migrateRootJsonFilesToUserFolderIfNeeded(const std::string& userId);

 private:
  // The file in the folder of the effective user, after the migration.
  std::optional<std::filesystem::path> locate(const std::string& fileName, const std::optional<std::string>& userId);
  void cleanupRootUserScopedFiles(const std::filesystem::path& userFolder);

  std::filesystem::path root_;
  std::once_flag rootCreated_;
  const platform::Defaults& defaults_;
  JsonFile jsonFile_;
};

}  // namespace tovix::account
