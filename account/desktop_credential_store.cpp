#include "account/desktop_credential_store.h"

#include "platform/json_text.h"

namespace tovix::account {

DesktopCredentialStore::DesktopCredentialStore(std::string bundleIdentifier, platform::SecretStore& secrets)
    : bundleIdentifier_(std::move(bundleIdentifier)), secrets_(secrets) {}

std::optional<std::string> DesktopCredentialStore::readKeychain(const std::string& service) {
  auto read = secrets_.read(service, kAccount);
  if (read.status != platform::SecretStatus::ok) return std::nullopt;
  return std::move(read.secret);
}

bool DesktopCredentialStore::writeKeychain(const std::string& text, const std::string& service) {
  return secrets_.write(service, kAccount, text) == platform::SecretStatus::ok;
}

std::optional<std::string> DesktopCredentialStore::readActiveCredential() {
  if (auto active = readKeychain(activeService())) return active;
  auto legacy = readKeychain(kLegacyActiveService);
  if (!legacy || !writeKeychain(*legacy, activeService())) return std::nullopt;
  deleteItem(kLegacyActiveService);
  return legacy;
}

bool DesktopCredentialStore::writeActiveCredential(const std::string& credential) {
  return writeAndVerify(credential, activeService());
}

bool DesktopCredentialStore::deleteActiveCredential() {
  const bool activeDeleted = deleteItem(activeService());
  const bool legacyDeleted = deleteItem(kLegacyActiveService);
  return activeDeleted && legacyDeleted && !readKeychain(activeService());
}

bool DesktopCredentialStore::writePendingLoginCredential(const std::string& credential) {
  return writeAndVerify(credential, pendingLoginService());
}

bool DesktopCredentialStore::deletePendingLoginCredential() { return deleteAndVerify(pendingLoginService()); }

bool DesktopCredentialStore::writePendingVerifier(const std::string& verifier) {
  return writeAndVerify(verifier, pendingVerifierService());
}

bool DesktopCredentialStore::deletePendingVerifier() { return deleteAndVerify(pendingVerifierService()); }

std::vector<PendingDesktopCredentialRevocation> DesktopCredentialStore::loadRevocations() {
  std::vector<PendingDesktopCredentialRevocation> revocations;
  const auto text = readKeychain(pendingRevocationsService());
  if (!text) return revocations;
  const auto document = platform::parseJson(*text);
  if (!document || !document->is_array()) return revocations;
  for (const auto& entry : *document) {
    try {
      revocations.push_back(PendingDesktopCredentialRevocation::fromJson(entry));
    } catch (const std::exception&) {
      // One malformed record costs only itself.
    }
  }
  return revocations;
}

bool DesktopCredentialStore::saveRevocations(const std::vector<PendingDesktopCredentialRevocation>& revocations) {
  if (revocations.empty()) return deleteAndVerify(pendingRevocationsService());
  auto document = nlohmann::json::array();
  for (const auto& revocation : revocations) document.push_back(revocation.toJson());
  return writeAndVerify(platform::compactText(document), pendingRevocationsService());
}

bool DesktopCredentialStore::writeAndVerify(const std::string& text, const std::string& service) {
  return writeKeychain(text, service) && readKeychain(service) == text;
}

bool DesktopCredentialStore::deleteItem(const std::string& service) {
  return secrets_.remove(service, kAccount) != platform::SecretStatus::error;
}

bool DesktopCredentialStore::deleteAndVerify(const std::string& service) {
  return deleteItem(service) && !readKeychain(service);
}

}  // namespace tovix::account
