#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/enum_names.h"

namespace tovix::apps {

enum class TovixConnectionInstallKind : std::uint8_t { localHookConfig, oAuth, apiKey };

inline constexpr auto kTovixConnectionInstallKindNames =
    platform::enumNames<TovixConnectionInstallKind>({{TovixConnectionInstallKind::localHookConfig, "local_hook_config"},
                                                     {TovixConnectionInstallKind::oAuth, "oauth"},
                                                     {TovixConnectionInstallKind::apiKey, "api_key"}});

// How a connection is installed.
struct TovixConnectionInstall {
  TovixConnectionInstallKind type = TovixConnectionInstallKind::localHookConfig;
  // The configuration file it is written into, "~" standing for the home folder.
  std::optional<std::string> path;
  std::optional<std::vector<std::string>> scopes;

  nlohmann::ordered_json toJson() const;
  static TovixConnectionInstall fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixConnectionInstall&, const TovixConnectionInstall&) = default;
};

// An agent integration an app depends on, such as the "claude-code-hooks"
// connector provided by "claude-code".
struct TovixAppConnectionDecl {
  std::string id;
  std::string provider;
  bool required = false;
  std::optional<TovixConnectionInstall> install;

  nlohmann::ordered_json toJson() const;
  static TovixAppConnectionDecl fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppConnectionDecl&, const TovixAppConnectionDecl&) = default;
};

}  // namespace tovix::apps
