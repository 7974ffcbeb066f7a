#pragma once

#include <optional>
#include <string>

#include "account/desktop_credential_store.h"
#include "platform/clock.h"
#include "platform/defaults.h"

namespace tovix::account {

// The values one browser sign-in is checked and exchanged with.
struct PendingSignIn {
  std::string state;
  std::string verifier;
  std::string credential;

  bool operator==(const PendingSignIn&) const = default;
};

// The browser sign-in in progress. Its state nonce and start date live in
// the application's defaults, its PKCE verifier and desktop credential in the
// secret store; copies in memory carry a sign-in through this run when the
// secret store refuses a write. It survives a restart and is reused while it
// is younger than kLifetimeSeconds, so every sign-in page of one attempt
// carries the same state and challenge.
//
// Main thread only.
class PendingSignInStore {
 public:
  static constexpr const char* kStateKey = "auth_pending_state";
  static constexpr const char* kStartedAtKey = "auth_pending_state_started_at";
  // Where earlier runs kept the verifier in the clear.
  static constexpr const char* kLegacyVerifierKey = "auth_pending_code_verifier";
  static constexpr double kLifetimeSeconds = 1800;

  // Moves a verifier an earlier run left in the defaults into the secret store.
  PendingSignInStore(DesktopCredentialStore& credentialStore, platform::Defaults& appDefaults,
                     const platform::Clock& clock);

  // The pending sign-in; a new one when a part of it is missing or it has
  // expired. A new one is stored; a secret the store refuses lives in memory only.
  PendingSignIn resolve();
  // What a callback is checked and exchanged with; none without a pending sign-in.
  std::optional<std::string> state() const;
  std::optional<std::string> verifier();
  std::optional<std::string> credential();
  // Forgets the sign-in in memory, in the defaults and in the secret store.
  void clear();

 private:
  void moveLegacyVerifier();

  DesktopCredentialStore& credentialStore_;
  platform::Defaults& appDefaults_;
  const platform::Clock& clock_;
  std::optional<std::string> state_;
  std::optional<std::string> verifier_;
  std::optional<std::string> credential_;
};

}  // namespace tovix::account
