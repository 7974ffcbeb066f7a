#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::hook_sender {

// What it takes to reach the application's hook route: the port it listens on
// (127.0.0.1 only) and the token it expects. The application writes both into
// its runtime folder `~/.tovix-desktop`.
struct ServerAccess {
  std::uint16_t port = 0;
  std::string token;

  // Reads "port" and "hook-token" from `runtimeFolder`. Nothing, and the reason
  // in `error`, when either is missing or unusable; the reason never holds the token.
  static std::optional<ServerAccess> read(const std::string& runtimeFolder, std::string& error);
};

// Decimal digits between optional white space, 1 to 65535.
std::optional<std::uint16_t> parsePort(std::string_view text);

// The file's text without surrounding white space; nothing when that is empty
// or holds anything but visible ASCII, which could not travel in a header line.
std::optional<std::string> parseToken(std::string_view text);

}  // namespace tovix::hook_sender
