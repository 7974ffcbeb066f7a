#include "platform/in_memory_secret_store.h"

namespace tovix::platform {

SecretRead InMemorySecretStore::read(const std::string& service, const std::string& account) {
  std::lock_guard lock(mutex_);
  const auto found = secrets_.find({service, account});
  if (found == secrets_.end()) return {SecretStatus::notFound, {}};
  return {SecretStatus::ok, found->second};
}

SecretStatus InMemorySecretStore::write(const std::string& service, const std::string& account,
                                        const std::string& secret) {
  std::lock_guard lock(mutex_);
  secrets_[{service, account}] = secret;
  return SecretStatus::ok;
}

SecretStatus InMemorySecretStore::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(mutex_);
  return secrets_.erase({service, account}) > 0 ? SecretStatus::ok : SecretStatus::notFound;
}

}  // namespace tovix::platform
