#pragma once

#include <set>
#include <string>

#include "platform/in_memory_secret_store.h"

namespace tovix::platform::testing {

// An in-memory secret store that can be told to refuse writes or removals,
// of every item or of the items of some services.
class RefusingSecretStore final : public SecretStore {
 public:
  SecretRead read(const std::string& service, const std::string& account) override {
    return inner.read(service, account);
  }
  SecretStatus write(const std::string& service, const std::string& account, const std::string& secret) override {
    return refuseWrites || refusedServices.contains(service) ? SecretStatus::error
                                                             : inner.write(service, account, secret);
  }
  SecretStatus remove(const std::string& service, const std::string& account) override {
    return refuseRemoves || refusedServices.contains(service) ? SecretStatus::error : inner.remove(service, account);
  }

  InMemorySecretStore inner;
  bool refuseWrites = false;
  bool refuseRemoves = false;
  std::set<std::string> refusedServices;
};

}  // namespace tovix::platform::testing
