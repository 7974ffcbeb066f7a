#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/model/tovix_app_connection_decl.h"
#include "apps/model/tovix_app_reaction_declaration.h"
#include "apps/model/tovix_app_setting_schema.h"
#include "apps/model/tovix_app_subscription.h"
#include "platform/enum_names.h"

namespace tovix::apps {

// The app is compiled into the host; the only kind there is.
enum class TovixAppRuntimeKind : std::uint8_t { nativeSystem };

inline constexpr auto kTovixAppRuntimeKindNames =
    platform::enumNames<TovixAppRuntimeKind>({{TovixAppRuntimeKind::nativeSystem, "native_system"}});

struct TovixAppRuntime {
  TovixAppRuntimeKind type = TovixAppRuntimeKind::nativeSystem;
  std::optional<std::string> entry;  // the runtime's name, such as "WaterRuntime"

  nlohmann::ordered_json toJson() const;
  static TovixAppRuntime fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppRuntime&, const TovixAppRuntime&) = default;
};

// One host capability ("mascot.behavior", "surface.toast", ...). A name the
// runtime context guard does not know is kept and grants nothing. In JSON an
// object {"rawValue": name}; a bare string is refused.
struct TovixAppPermission {
  std::string rawValue;

  nlohmann::ordered_json toJson() const;
  static TovixAppPermission fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppPermission&, const TovixAppPermission&) = default;
  friend auto operator<=>(const TovixAppPermission&, const TovixAppPermission&) = default;
};

// How a built-in app describes itself to the host. Apps build it from
// constants, so it is the same on every call.
struct TovixAppManifest {
  std::string id;
  std::string name;
  std::string description;
  std::string version;
  TovixAppRuntime runtime;
  std::vector<TovixAppPermission> permissions;
  std::vector<TovixAppReactionDeclaration> reactions;
  std::vector<TovixAppConnectionDecl> connections;
  std::map<std::string, TovixAppSettingSchema> settings;
  std::vector<TovixAppSubscription> subscriptions;
  std::map<std::string, TovixAppTimerDeclaration> timers;

  // All eleven keys, and each nested record's present optional keys.
  nlohmann::ordered_json toJson() const;
  // Reads the keys in declaration order; the first bad one throws
  // platform::DecodingError with the path to it (keyNotFound, valueNotFound,
  // typeMismatch, or dataCorrupted for an unknown enumeration text). Only
  // types are checked. Unknown keys are ignored.
  static TovixAppManifest fromJson(const nlohmann::json& json, const std::string& codingPath = {});
};

}  // namespace tovix::apps
