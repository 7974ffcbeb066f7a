#include "account/pending_sign_in_store.h"

#include "account/sign_in_values.h"
#include "platform/log.h"

namespace tovix::account {

namespace {
constexpr const char* kPendingSignInLogComponent = "AuthService";
}

PendingSignInStore::PendingSignInStore(DesktopCredentialStore& credentialStore, platform::Defaults& appDefaults,
                                       const platform::Clock& clock)
    : credentialStore_(credentialStore), appDefaults_(appDefaults), clock_(clock) {
  moveLegacyVerifier();
}

void PendingSignInStore::moveLegacyVerifier() {
  const auto legacy = appDefaults_.string(kLegacyVerifierKey);
  // The defaults are no place for a secret: the value leaves them even when
  // the secret store refuses it, which costs at most a new sign-in.
  if (legacy && !credentialStore_.writePendingVerifier(*legacy)) {
    platform::logLine(kPendingSignInLogComponent, "could not move the pending sign-in verifier to the secret store");
  }
  appDefaults_.remove(kLegacyVerifierKey);
}

PendingSignIn PendingSignInStore::resolve() {
  auto state = this->state();
  auto verifier = this->verifier();
  auto credential = this->credential();
  const auto startedAt = appDefaults_.date(kStartedAtKey);
  if (state && verifier && credential && startedAt && clock_.now() - *startedAt < kLifetimeSeconds) {
    state_ = state;
    credential_ = credential;
    return {std::move(*state), std::move(*verifier), std::move(*credential)};
  }

  PendingSignIn fresh{SignInValues::generateNonce(), SignInValues::generatePKCEVerifier(),
                      SignInValues::generateDesktopCredential()};
  state_ = fresh.state;
  verifier_ = fresh.verifier;
  credential_ = fresh.credential;
  appDefaults_.set(kStateKey, fresh.state);
  appDefaults_.set(kStartedAtKey, platform::DefaultsDate{clock_.now()});
  credentialStore_.writePendingVerifier(fresh.verifier);
  credentialStore_.writePendingLoginCredential(fresh.credential);
  return fresh;
}

std::optional<std::string> PendingSignInStore::state() const {
  return state_ ? state_ : appDefaults_.string(kStateKey);
}

std::optional<std::string> PendingSignInStore::verifier() {
  return verifier_ ? verifier_ : credentialStore_.readPendingVerifier();
}

std::optional<std::string> PendingSignInStore::credential() {
  return credential_ ? credential_ : credentialStore_.readPendingLoginCredential();
}

void PendingSignInStore::clear() {
  state_.reset();
  verifier_.reset();
  credential_.reset();
  for (const char* key : {kStateKey, kStartedAtKey, kLegacyVerifierKey}) appDefaults_.remove(key);
  const bool verifierDeleted = credentialStore_.deletePendingVerifier();
  if (!credentialStore_.deletePendingLoginCredential() || !verifierDeleted) {
    platform::logLine(kPendingSignInLogComponent, "could not clear pending Desktop credential");
  }
}

}  // namespace tovix::account
