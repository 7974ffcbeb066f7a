#include "server/server_port_setting.h"

namespace tovix::server {
namespace {

constexpr std::uint16_t kDefaultServerPort = 45832;
// The port of earlier versions, moved to the default.
constexpr std::int64_t kRetiredServerPort = 49152;

}  // namespace

std::uint16_t configuredServerPort(platform::Defaults& appDefaults) {
  if (!appDefaults.object(kServerPortKey)) return kDefaultServerPort;
  const auto stored = appDefaults.integer(kServerPortKey);
  if (stored == kRetiredServerPort) {
    appDefaults.set(kServerPortKey, kDefaultServerPort);
    return kDefaultServerPort;
  }
  if (stored >= 1 && stored <= 65535) return static_cast<std::uint16_t>(stored);
  return kDefaultServerPort;
}

}  // namespace tovix::server
