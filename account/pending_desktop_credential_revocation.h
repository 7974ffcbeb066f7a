#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/clock.h"

namespace tovix::account {

// A desktop credential that the web service still has to revoke. JSON keys
// "token", "deviceId" and "notBefore" (seconds since 2001, left out when absent).
struct PendingDesktopCredentialRevocation {
  std::string credential;
  std::string deviceId;
  // The earliest next attempt; absent means due at once.
  std::optional<platform::Date> notBefore;

  bool operator==(const PendingDesktopCredentialRevocation&) const = default;

  nlohmann::json toJson() const;
  // Throws platform::DecodingError.
  static PendingDesktopCredentialRevocation fromJson(const nlohmann::json& value);
};

}  // namespace tovix::account
