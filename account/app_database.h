#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "account/anonymous_account_transfer.h"
#include "account/local_storage.h"
#include "platform/clock.h"
#include "platform/database_queue.h"

namespace tovix::account {

// Opening a database failed; the text is "could not open <path>: <reason>".
class AppDatabaseOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One open per-user database, "tovix.db" in the account's folder (the root for
// the anonymous database), migrated to the current schema. Several instances
// may be open on one file; SQLite's locking keeps their transactions apart.
class AppDatabase {
 public:
  static constexpr const char* kFileName = "tovix.db";

  // Opens (creating when missing) and migrates the database of `userId`, then
  // removes the legacy files from the root. Logs and throws
  // AppDatabaseOpenError on failure.
  static std::shared_ptr<AppDatabase> open(LocalStorage& storage, const std::optional<std::string>& userId,
                                           const platform::Clock& clock);

  // A fresh database in memory for `userId`, migrated to the current schema;
  // it lives as long as the instance. Throws AppDatabaseOpenError.
  static std::shared_ptr<AppDatabase> openInMemory(const std::optional<std::string>& userId,
                                                   const platform::Clock& clock);

  platform::DatabaseQueue& dbQueue() { return *dbQueue_; }
  const std::filesystem::path& directory() const { return directory_; }
  // Absent for the anonymous database.
  const std::optional<std::string>& ownerUserId() const { return ownerUserId_; }

  // Removes the files of earlier storage formats from `folder`, ignoring failures.
  static void cleanupLegacyFiles(const std::filesystem::path& folder);

  // Moves the anonymous database's rows into this account's database: claim in
  // the source, copy with a receipt here, then empty the source. Each step
  // commits on its own, so an interrupted move resumes without copying a row
  // twice. Throws AccountImportError or SqliteError.
  AnonymousAccountTransferResult transferAnonymousAccountRows(AppDatabase& source);

  AnonymousAccountTransferClaimResult claimAnonymousAccountRows(const std::string& userId);
  void copyClaimedAnonymousAccountRows(AppDatabase& source, const AnonymousAccountTransferClaim& claim);
  void completeAnonymousAccountTransfer(const AnonymousAccountTransferClaim& claim);

 private:
  AppDatabase(std::filesystem::path directory, std::optional<std::string> ownerUserId,
              std::unique_ptr<platform::DatabaseQueue> queue, const platform::Clock& clock);

  std::filesystem::path directory_;
  std::optional<std::string> ownerUserId_;
  std::unique_ptr<platform::DatabaseQueue> dbQueue_;
  const platform::Clock& clock_;
};

}  // namespace tovix::account
