#include "control/notifications/inbox_entry.h"

#include <array>
#include <cmath>

#include "platform/enum_names.h"
#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::control {

namespace {

using platform::DecodingError;

constexpr auto kKindNames = platform::enumNames<InboxKind>({{InboxKind::mascotUpdated, "mascotUpdated"},
                                                           {InboxKind::mascotInstalled, "mascotInstalled"},
                                                           {InboxKind::appUpdateAvailable, "appUpdateAvailable"},
                                                           {InboxKind::announcement, "announcement"}});

constexpr std::string_view kOpenMascot = "openMascot";
constexpr std::string_view kOpenURL = "openURL";
constexpr std::string_view kCheckForAppUpdate = "checkForAppUpdate";

double encodeDate(platform::Date date, const std::string& codingPath) {
  if (!std::isfinite(date)) throw platform::EncodingError(codingPath, "date is not a finite number");
  return platform::secondsSince2001(date);
}

platform::Date decodeDate(const nlohmann::json& value, const std::string& codingPath) {
  if (!value.is_number()) platform::throwTypeMismatch(codingPath, "a number", value);
  return platform::dateFromSecondsSince2001(value.get<double>());
}

platform::Uuid decodeUuid(const std::string& text, const std::string& codingPath) {
  auto uuid = platform::Uuid::parse(text);
  if (!uuid) throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath, "Invalid UUID string: " + text);
  return *uuid;
}

nlohmann::json encodeAction(const InboxAction& action) {
  return std::visit(
      [](const auto& value) -> nlohmann::json {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, InboxAction::OpenMascot>) {
          return {{kOpenMascot, {{"_0", value.mascotId.text()}}}};
        } else if constexpr (std::is_same_v<T, InboxAction::OpenURL>) {
          return {{kOpenURL, {{"_0", value.url}}}};
        } else {
          return {{kCheckForAppUpdate, nlohmann::json::object()}};
        }
      },
      action.value);
}

InboxAction decodeAction(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  std::optional<std::string_view> found;
  for (const auto name : {kOpenMascot, kOpenURL, kCheckForAppUpdate}) {
    if (!value.contains(name)) continue;
    if (found) {
      throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath, "action holds more than one case");
    }
    found = name;
  }
  if (!found) throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath, "action holds no known case");
  if (*found == kCheckForAppUpdate) return {InboxAction::CheckForAppUpdate{}};

  const auto* payload = reader.object(*found);
  if (!payload) platform::throwTypeMismatch(reader.codingPath(*found), "an object", value.at(*found));
  const platform::JsonObjectReader payloadReader(*payload, reader.codingPath(*found));
  auto text = payloadReader.requiredString("_0");
  if (*found == kOpenMascot) return {InboxAction::OpenMascot{decodeUuid(text, payloadReader.codingPath("_0"))}};
  return {InboxAction::OpenURL{std::move(text)}};
}

}  // namespace

std::string_view rawValue(InboxKind kind) { return kKindNames.name(kind); }

std::optional<InboxKind> inboxKindFromRawValue(std::string_view text) { return kKindNames.parse(text); }

std::string dedupeKey(const InboxEntry& entry) {
  std::string key(rawValue(entry.kind));
  if (!entry.action) return key;
  if (const auto* mascot = std::get_if<InboxAction::OpenMascot>(&entry.action->value)) {
    return key + ":mascot:" + mascot->mascotId.text();
  }
  if (const auto* link = std::get_if<InboxAction::OpenURL>(&entry.action->value)) return key + ":url:" + link->url;
  return key;
}

nlohmann::json encodeInboxEntry(const InboxEntry& entry) {
  nlohmann::json object = {{"id", entry.id.text()},
                           {"kind", rawValue(entry.kind)},
                           {"title", entry.title},
                           {"body", entry.body},
                           {"createdAt", encodeDate(entry.createdAt, "createdAt")}};
  if (entry.readAt) object["readAt"] = encodeDate(*entry.readAt, "readAt");
  if (entry.action) object["action"] = encodeAction(*entry.action);
  return object;
}

InboxEntry decodeInboxEntry(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  const auto kindText = reader.requiredString("kind");
  const auto kind = inboxKindFromRawValue(kindText);
  if (!kind) {
    throw DecodingError(DecodingError::Kind::dataCorrupted, reader.codingPath("kind"),
                        "Cannot initialize InboxKind from invalid String value " + kindText);
  }
  const auto* createdAt = reader.find("createdAt");
  if (!createdAt) throw DecodingError(DecodingError::Kind::keyNotFound, reader.codingPath("createdAt"), "No value");

  InboxEntry entry{.id = decodeUuid(reader.requiredString("id"), reader.codingPath("id")),
                   .kind = *kind,
                   .title = reader.requiredString("title"),
                   .body = reader.requiredString("body"),
                   .createdAt = decodeDate(*createdAt, reader.codingPath("createdAt"))};
  if (const auto* readAt = reader.find("readAt")) entry.readAt = decodeDate(*readAt, reader.codingPath("readAt"));
  if (const auto* action = reader.find("action")) entry.action = decodeAction(*action, reader.codingPath("action"));
  return entry;
}

}  // namespace tovix::control
