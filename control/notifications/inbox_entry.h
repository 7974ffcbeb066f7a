#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

// What an app inbox entry is about. Its raw text is its JSON form and starts
// its dedupe key.
enum class InboxKind : std::uint8_t { mascotUpdated, mascotInstalled, appUpdateAvailable, announcement };

std::string_view rawValue(InboxKind kind);
// Exactly the four raw texts; anything else gives no kind.
std::optional<InboxKind> inboxKindFromRawValue(std::string_view text);

// What opening an entry does; the inbox only stores it.
struct InboxAction {
  struct OpenMascot {
    platform::Uuid mascotId;
    friend bool operator==(const OpenMascot&, const OpenMascot&) = default;
  };
  struct OpenURL {
    std::string url;
    friend bool operator==(const OpenURL&, const OpenURL&) = default;
  };
  struct CheckForAppUpdate {
    friend bool operator==(const CheckForAppUpdate&, const CheckForAppUpdate&) = default;
  };

  std::variant<OpenMascot, OpenURL, CheckForAppUpdate> value;

  friend bool operator==(const InboxAction&, const InboxAction&) = default;
};

// One message of the app inbox, about the application or its mascots.
struct InboxEntry {
  platform::Uuid id;
  InboxKind kind = InboxKind::announcement;
  std::string title;
  std::string body;
  platform::Date createdAt = 0;
  // Absent while unread; set once, when first marked read.
  std::optional<platform::Date> readAt;
  std::optional<InboxAction> action;

  friend bool operator==(const InboxEntry&, const InboxEntry&) = default;
};

// The key under which a repeated unread message replaces the earlier one: the
// kind's raw text, then ":mascot:<id>" or ":url:<link>" for those actions.
std::string dedupeKey(const InboxEntry& entry);

// The stored JSON object: dates as seconds since 2001, the UUIDs in upper
// case, "readAt" and "action" left out when absent. Throws
// platform::EncodingError for a date that is not a finite number.
nlohmann::json encodeInboxEntry(const InboxEntry& entry);
// Throws platform::DecodingError for a missing required key, an unknown kind,
// a malformed UUID, or an action object without exactly one case name.
InboxEntry decodeInboxEntry(const nlohmann::json& value, const std::string& codingPath = {});

}  // namespace tovix::control
