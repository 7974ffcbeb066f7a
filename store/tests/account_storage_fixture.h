#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/app_database.h"
#include "account/local_storage.h"
#include "platform/defaults.h"
#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/task.h"
#include "platform/testing/temp_folder.h"
#include "store/account_storage_transition.h"
#include "store/desktop_setup_record.h"

namespace tovix::store::testing {

// A temporary home with real account databases, a manual main loop and a
// manual background queue, and an AccountStorageTransition whose stores
// write what they were asked to do into `calls`.
class AccountStorageFixture {
 public:
  AccountStorageFixture();

  // Records `userId` as the signed-in user before the transition is made.
  void signIn(const std::string& userId);
  AccountStorageTransition& transition();
  void destroyTransition() { transition_.reset(); }

  // Starts `task` on the main loop; the result lands in the returned slot.
  template <class T>
  std::shared_ptr<std::optional<T>> start(platform::Task<T> task) {
    auto result = std::make_shared<std::optional<T>>();
    platform::spawn(main, std::move(task), [result](platform::Outcome<T> outcome) { *result = outcome.take(); });
    return result;
  }
  // Runs the main loop and the background queue until both are idle.
  void settle();
  bool prepare(const std::string& userId);

  std::shared_ptr<account::AppDatabase> open(const std::optional<std::string>& userId);
  // Adds one notification row to the database of `userId` (none: signed out).
  void recordNotification(const std::optional<std::string>& userId, const std::string& id);
  std::int64_t notificationCount(const std::optional<std::string>& userId);
  // Makes the database of `userId` impossible to open, or possible again.
  void blockDatabase(const std::string& userId);
  void unblockDatabase(const std::string& userId);

  platform::testing::TempFolder home;
  platform::Paths paths;
  platform::ManualLoop main;
  platform::ManualLoop background;
  std::unique_ptr<platform::Defaults> defaults;
  account::LocalStorage storage;
  DesktopSetupRecord setupRecord;
  std::vector<std::string> calls;

 private:
  std::filesystem::path databaseFile(const std::string& userId);

  std::unique_ptr<AccountStorageTransition> transition_;
};

}  // namespace tovix::store::testing
