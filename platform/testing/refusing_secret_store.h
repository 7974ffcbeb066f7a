#pragma once

#include <string>

#include "platform/in_memory_secret_store.h"

namespace tovix::platform::testing {

// An in-memory secret store that can be told to refuse writes or removals.
class RefusingSecretStore final : public SecretStore {
 public:
  SecretRead read(const std::string& service, const std::string& account) override {
    return inner.read(service, account);
  }
  SecretStatus write(const std::string& service, const std::string& account, const std::string& secret) override {
    return refuseWrites ? SecretStatus::error : inner.write(service, account, secret);
  }
  SecretStatus remove(const std::string& service, const std::string& account) override {
    return refuseRemoves ? SecretStatus::error : inner.remove(service, account);
  }

  InMemorySecretStore inner;
  bool refuseWrites = false;
  bool refuseRemoves = false;
};

}  // namespace tovix::platform::testing
