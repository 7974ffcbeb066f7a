#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account/pending_desktop_credential_revocation.h"
#include "platform/secret_store.h"

namespace tovix::account {

// The secret-store items of the desktop credential, of a sign-in still in
// progress and of the credentials still to be revoked. Every write is checked
// by reading the item back and every delete by finding the item gone; no
// operation throws: reads give nothing, writes and deletes false.
class DesktopCredentialStore {
 public:
  static constexpr const char* kDefaultBundleIdentifier = "com.tovix.desktop";
  static constexpr const char* kAccount = "access-token";
  // Where earlier builds kept the active credential, whatever the bundle identifier.
  static constexpr const char* kLegacyActiveService = "com.tovix.desktop.auth";

  DesktopCredentialStore(std::string bundleIdentifier, platform::SecretStore& secrets);

  const std::string& bundleIdentifier() const { return bundleIdentifier_; }
  std::string activeService() const { return bundleIdentifier_ + ".auth"; }
  std::string pendingLoginService() const { return activeService() + ".pending-login"; }
  // The PKCE verifier of the sign-in in progress, kept beside its credential.
  std::string pendingVerifierService() const { return activeService() + ".pending-verifier"; }
  std::string pendingRevocationsService() const { return activeService() + ".pending-revocations"; }

  std::optional<std::string> readKeychain(const std::string& service);
  bool writeKeychain(const std::string& text, const std::string& service);

  // The active credential; moves one found only under the legacy service.
  std::optional<std::string> readActiveCredential();
  bool writeActiveCredential(const std::string& credential);
  bool deleteActiveCredential();

  std::optional<std::string> readPendingLoginCredential() { return readKeychain(pendingLoginService()); }
  bool writePendingLoginCredential(const std::string& credential);
  bool deletePendingLoginCredential();

  std::optional<std::string> readPendingVerifier() { return readKeychain(pendingVerifierService()); }
  bool writePendingVerifier(const std::string& verifier);
  bool deletePendingVerifier();

  // The stored queue; a malformed record is dropped alone, a value that is
  // not a JSON array gives the empty queue.
  std::vector<PendingDesktopCredentialRevocation> loadRevocations();
  // An empty queue deletes the item.
  bool saveRevocations(const std::vector<PendingDesktopCredentialRevocation>& revocations);

 private:
  bool writeAndVerify(const std::string& text, const std::string& service);
  // True when the deletion succeeded or found nothing.
  bool deleteItem(const std::string& service);
  bool deleteAndVerify(const std::string& service);

  std::string bundleIdentifier_;
  platform::SecretStore& secrets_;
};

}  // namespace tovix::account
