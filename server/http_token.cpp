#include "server/http_token.h"

#include "platform/crypto.h"
#include "platform/log.h"

namespace tovix::server {

HTTPToken::HTTPToken(platform::SecretStore& store, std::string account) : store_(store), account_(std::move(account)) {}

std::string HTTPToken::generate() { return platform::base64UrlEncode(platform::randomBytes(32)); }

std::string HTTPToken::current() const { return cached(); }

const std::string& HTTPToken::cached() const {
  std::call_once(once_, [this] {
    auto stored = store_.read(std::string(kService), account_);
    if (stored.status == platform::SecretStatus::ok && !stored.secret.empty()) {
      cached_ = std::move(stored.secret);
      return;
    }
    cached_ = generate();
    store(cached_);
  });
  return cached_;
}

void HTTPToken::store(const std::string& token) const {
  if (store_.write(std::string(kService), account_, token) != platform::SecretStatus::ok)
    platform::consoleLine("HTTPToken could not store the " + account_ + " in the secret store");
}

bool HTTPToken::validate(const std::optional<std::string>& authorizationHeader) const {
  if (!authorizationHeader) return false;
  constexpr std::string_view kScheme = "Bearer ";
  const std::string& token = cached();
  const std::string& given = *authorizationHeader;
  if (given.size() != kScheme.size() + token.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const char expected = i < kScheme.size() ? kScheme[i] : token[i - kScheme.size()];
    difference |= static_cast<unsigned char>(given[i] ^ expected);
  }
  return difference == 0;
}

}  // namespace tovix::server
