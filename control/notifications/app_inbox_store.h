#pragma once

#include <functional>
#include <vector>

#include "control/notifications/inbox_entry.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

// The app inbox: at most 50 messages about the application and its mascots,
// newest first, kept under "appInboxEntries.v1" in the application's
// defaults as the UTF-8 JSON text of the whole list. Every change is saved at
// once. Main thread only.
class AppInboxStore {
 public:
  static constexpr const char* kDefaultsKey = "appInboxEntries.v1";
  static constexpr std::size_t kCapacity = 50;

  // Loads the stored list as it is (neither sorted nor cut). An entry that
  // does not decode is left out with a log line; the others are kept.
  AppInboxStore(platform::Defaults& defaults, const platform::Clock& clock);

  const std::vector<InboxEntry>& entries() const { return entries_; }

  // Puts `entry` first, after removing the unread entries whose dedupe key is
  // `key` (read ones stay), keeps the 50 newest and saves.
  void add(InboxEntry entry, std::optional<std::string> key = std::nullopt);
  // Dates the first reading of the entry with `id` and saves; an unknown or
  // already read entry changes nothing.
  void markRead(const platform::Uuid& id);

  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

 private:
  void load();
  void persist();

  platform::Defaults& defaults_;
  const platform::Clock& clock_;
  std::vector<InboxEntry> entries_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AppInboxStore"};
};

}  // namespace tovix::control
