#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <type_traits>

#include "platform/sqlite_connection.h"

namespace tovix::platform {

// One SQLite connection used by one caller at a time. Each operation blocks
// its caller until the connection is free and the work has run; SQLite errors
// reach the caller.
class DatabaseQueue {
 public:
  // Opens the file and applies write-ahead logging and full synchronous
  // writes before anything else runs on it. Throws SqliteError.
  explicit DatabaseQueue(const std::filesystem::path& file);

  template <class Fn>
  auto read(Fn&& fn) -> std::invoke_result_t<Fn&, SqliteConnection&> {
    std::lock_guard lock(mutex_);
    return fn(connection_);
  }

  // Runs `fn` in one transaction: commits when it returns, rolls back and
  // rethrows when it throws.
  template <class Fn>
  auto write(Fn&& fn) -> std::invoke_result_t<Fn&, SqliteConnection&> {
    std::lock_guard lock(mutex_);
    return connection_.transaction([&] { return fn(connection_); });
  }

  // Runs `fn` with no implicit transaction (ATTACH needs that).
  template <class Fn>
  auto writeWithoutTransaction(Fn&& fn) -> std::invoke_result_t<Fn&, SqliteConnection&> {
    return read(std::forward<Fn>(fn));
  }

 private:
  std::mutex mutex_;
  SqliteConnection connection_;
};

}  // namespace tovix::platform
