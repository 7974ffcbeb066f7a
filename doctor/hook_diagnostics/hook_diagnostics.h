#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::doctor {

// The last steps that agent events took through the hook pipeline, newest
// first, for the connection doctor and the agent pages to look at. Lives in
// memory for one run; nothing is saved.
//
// Main thread only: writers and readers alike; there is no lock.
class HookDiagnostics {
 public:
  // One step of one event; built once and never changed.
  struct Entry {
    platform::Date receivedAt = 0;
    std::string stage;
    std::optional<std::string> hookEventName;
    std::optional<std::string> source;
    std::optional<std::string> assistantClientKind;
    std::optional<std::string> sessionId;
    std::optional<std::string> route;
    std::optional<std::string> connectorId;
    std::string status;
    std::optional<std::string> detail;

    bool operator==(const Entry&) const = default;
  };

  static constexpr std::size_t limit = 50;

  // Newest first; never more than `limit`.
  const std::deque<Entry>& entries() const { return entries_; }

  // Puts `entry` in front and drops the oldest entries beyond `limit`.
  void add(Entry entry);

  // The ring as a JSON array for reports, newest first: one object per entry
  // with all ten keys, an absent value written as null, the date as ISO 8601
  // UTC with milliseconds.
  nlohmann::json recentPayload() const;

 private:
  std::deque<Entry> entries_;
  platform::SequenceChecker sequence_{"HookDiagnostics"};
};

}  // namespace tovix::doctor
