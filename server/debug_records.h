#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::server {

// One agent session as the sessions snapshot route reports it.
struct SessionSnapshot {
  std::string sessionId;
  std::string source;
  std::string phase;
  std::string status;
  std::optional<std::string> projectName;
  std::int64_t activeSubagentCount = 0;
  std::optional<double> lastEventAgeSeconds;
  std::int64_t sessionTokens = 0;
};

struct SessionsSnapshotResponse {
  std::vector<SessionSnapshot> sessions;
  std::int64_t lifetimeTokens = 0;
  std::int64_t todayTokens = 0;
};

struct ConnectionDoctorReportResponse {
  std::string status;
  std::optional<std::string> shortCode;
  std::optional<std::string> error;
};

struct DebugCrashTestResponse {
  std::string status = "accepted";
  std::string trigger;
  std::int64_t crashAfterSeconds = 1;
};

// The optional body of the crash-test route.
struct DebugCrashTestRequest {
  std::optional<std::string> trigger;

  class InvalidTrigger : public std::invalid_argument {
   public:
    InvalidTrigger() : std::invalid_argument("invalidTrigger") {}
  };

  // Nothing when the body is not a JSON object, or its "trigger" is neither a
  // string nor null.
  static std::optional<DebugCrashTestRequest> decode(std::string_view body);

  // The trimmed trigger, or `defaultValue` when it is absent or blank; throws
  // InvalidTrigger past 80 characters or for a character outside letters,
  // digits and "_.:-".
  std::string validatedTrigger(std::string_view defaultValue) const;
};

// Compact JSON with the members in declaration order and absent optionals
// left out; nothing when a number is not finite.
std::optional<std::string> encode(const SessionsSnapshotResponse& response);
std::optional<std::string> encode(const ConnectionDoctorReportResponse& response);
std::optional<std::string> encode(const DebugCrashTestResponse& response);

}  // namespace tovix::server
