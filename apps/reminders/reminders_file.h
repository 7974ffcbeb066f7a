#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "apps/reminders/user_reminder.h"
#include "platform/clock.h"

namespace tovix::apps {

// The file "reminders.json": {"reminders":[...],"version":1}, keys sorted,
// dates in seconds since 1970. A file it cannot use is never written over:
// one that cannot be read or decoded (or holds records that do not decode) is
// moved to a dated copy before the first save, and one of a newer version is
// left alone while the list stays in memory.
class RemindersFile {
 public:
  RemindersFile(std::filesystem::path path, std::function<platform::Date()> now);

  // The records that decode, in file order; empty when the file is missing or
  // unusable.
  std::vector<UserReminder> load();
  // Writes the list atomically; prints one line when it cannot.
  void save(const std::vector<UserReminder>& reminders);

  const std::filesystem::path& path() const { return path_; }

 private:
  enum class Guard { none, setAsideFirst, newerVersion };

  std::vector<UserReminder> decode(const std::string& text);
  bool setAsideUnusableFile();

  std::filesystem::path path_;
  std::function<platform::Date()> now_;
  Guard guard_ = Guard::none;
  std::optional<std::int64_t> newerVersion_;
  bool newerVersionReported_ = false;
};

}  // namespace tovix::apps
