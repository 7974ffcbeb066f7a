#pragma once

#include <string>
#include <string_view>

namespace tovix::account {

// The random values of a browser sign-in, from the system's cryptographic
// random source. Throws std::runtime_error when that source fails.
struct SignInValues {
  static constexpr std::string_view kCredentialPrefix = "tovix_";

  // 16 random bytes in unpadded base64url: 22 characters.
  static std::string generateNonce();
  // 32 random bytes in unpadded base64url: 43 characters.
  static std::string generatePKCEVerifier();
  // The prefix followed by 32 random bytes as lower-case hex: 70 characters.
  static std::string generateDesktopCredential();
  // The S256 challenge: SHA-256 of the verifier in unpadded base64url.
  static std::string pkceChallenge(std::string_view verifier);
};

}  // namespace tovix::account
