#include "account/sign_in_values.h"

#include "platform/crypto.h"
#include "platform/hex.h"

namespace tovix::account {

std::string SignInValues::generateNonce() { return platform::base64UrlEncode(platform::randomBytes(16)); }

std::string SignInValues::generatePKCEVerifier() { return platform::base64UrlEncode(platform::randomBytes(32)); }

std::string SignInValues::generateDesktopCredential() {
  return std::string(kCredentialPrefix) + platform::hexEncode(platform::randomBytes(32));
}

std::string SignInValues::pkceChallenge(std::string_view verifier) {
  return platform::base64UrlEncode(platform::sha256(verifier));
}

}  // namespace tovix::account
