#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/secret_store.h"

namespace tovix::server {

// A bearer token of this installation, kept in the secret store under
// "com.tovix.desktop.event-bus" and its own account: read at first need, made
// when none can be read, and cached for the life of the process.
class HTTPToken {
 public:
  static constexpr std::string_view kService = "com.tovix.desktop.event-bus";
  static constexpr std::string_view kApiAccount = "http-api-token";
  static constexpr std::string_view kHookAccount = "hook-token";

  HTTPToken(platform::SecretStore& store, std::string account);

  // The token; thread-safe, and the same value for every caller.
  std::string current() const;
  // Whether `authorizationHeader` is exactly "Bearer " and the token,
  // compared in constant time.
  bool validate(const std::optional<std::string>& authorizationHeader) const;

  // 32 random bytes in unpadded base64url: 43 characters.
  static std::string generate();

 private:
  void store(const std::string& token) const;
  // Reads or makes the token at first call.
  const std::string& cached() const;

  platform::SecretStore& store_;
  std::string account_;
  mutable std::once_flag once_;
  mutable std::string cached_;
};

}  // namespace tovix::server
