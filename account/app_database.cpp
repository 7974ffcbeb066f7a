#include "account/app_database.h"

#include "account/app_database_schema.h"
#include "platform/log.h"

namespace tovix::account {

namespace {
constexpr const char* kComponent = "AppDatabase";
constexpr std::array<const char*, 6> kLegacyFiles = {"notifications.db",   "notifications.db-wal",
                                                     "notifications.db-shm", "notifications.json",
                                                     "approval_history.json", "events.json"};

[[noreturn]] void failOpening(const std::string& what, const std::string& reason) {
  const auto text = "could not open " + what + ": " + reason;
  platform::logLine(kComponent, text);
  throw AppDatabaseOpenError(text);
}
}  // namespace

AppDatabase::AppDatabase(std::filesystem::path directory, std::optional<std::string> ownerUserId,
                         std::unique_ptr<platform::DatabaseQueue> queue, const platform::Clock& clock)
    : directory_(std::move(directory)),
      ownerUserId_(std::move(ownerUserId)),
      dbQueue_(std::move(queue)),
      clock_(clock) {}

std::shared_ptr<AppDatabase> AppDatabase::open(LocalStorage& storage, const std::optional<std::string>& userId,
                                               const platform::Clock& clock) {
  const auto owner = userId && !userId->empty() ? userId : std::nullopt;
  // userScopedDir creates the folder; a failure shows when SQLite opens the file.
  const auto directory = storage.userScopedDir(owner);
  if (!directory) failOpening(kFileName, "the user id cannot name a folder");
  const auto file = *directory / kFileName;
  std::unique_ptr<platform::DatabaseQueue> queue;
  try {
    queue = std::make_unique<platform::DatabaseQueue>(file);
    migrateAppDatabase(*queue);
  } catch (const std::exception& error) {
    failOpening(file.string(), error.what());
  }
  cleanupLegacyFiles(storage.appSupportDir());
  return std::shared_ptr<AppDatabase>(new AppDatabase(*directory, owner, std::move(queue), clock));
}

std::shared_ptr<AppDatabase> AppDatabase::openInMemory(const std::optional<std::string>& userId,
                                                       const platform::Clock& clock) {
  const auto owner = userId && !userId->empty() ? userId : std::nullopt;
  std::unique_ptr<platform::DatabaseQueue> queue;
  try {
    queue = std::make_unique<platform::DatabaseQueue>(":memory:");
    migrateAppDatabase(*queue);
  } catch (const std::exception& error) {
    failOpening("an in-memory database", error.what());
  }
  return std::shared_ptr<AppDatabase>(new AppDatabase({}, owner, std::move(queue), clock));
}

void AppDatabase::cleanupLegacyFiles(const std::filesystem::path& folder) {
  for (const char* name : kLegacyFiles) {
    std::error_code ignored;
    std::filesystem::remove_all(folder / name, ignored);
  }
}

}  // namespace tovix::account
