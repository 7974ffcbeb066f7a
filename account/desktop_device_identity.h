#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/defaults.h"
#include "platform/paths.h"

namespace tovix::account {

// The stable identifier of this installation that web-service requests
// carry. It lives in "desktop-device-id" in ~/.tovix-desktop (0600), with a
// copy in the standard defaults for when the file cannot be written. A first
// run adopts the analytics identifier ("device-id", which the analytics
// service owns and this class only reads) when there is one.
class DesktopDeviceIdentity {
 public:
  static constexpr const char* kFileName = "desktop-device-id";
  static constexpr const char* kAnalyticsFileName = "device-id";
  static constexpr const char* kDefaultsKey = "tovix.desktop.device-id";

  // Loads or creates the identifier now; it stays fixed for this object's life.
  DesktopDeviceIdentity(const platform::Paths& paths, platform::Defaults& standardDefaults);

  const std::string& id() const { return id_; }

  static std::string loadOrCreate(const std::filesystem::path& folder, platform::Defaults& defaults,
                                  std::string_view defaultsKey);
  // The text trimmed of whitespace and line ends when it is a UUID (either
  // letter case, kept as it stands), else nothing.
  static std::optional<std::string> validIdentity(const std::optional<std::string>& text);
  static std::optional<std::string> validIdentity(const std::filesystem::path& file);
  // Writes the identifier (0600, folder 0700); true when it reads back equal.
  static bool persist(const std::string& identifier, const std::filesystem::path& file);

 private:
  std::string id_;
};

}  // namespace tovix::account
