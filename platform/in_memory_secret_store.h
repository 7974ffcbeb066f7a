#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/secret_store.h"

namespace tovix::platform {

// Keeps secrets in memory only, for tests.
class InMemorySecretStore final : public SecretStore {
 public:
  SecretRead read(const std::string& service, const std::string& account) override;
  SecretStatus write(const std::string& service, const std::string& account, const std::string& secret) override;
  SecretStatus remove(const std::string& service, const std::string& account) override;

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> secrets_;
};

}  // namespace tovix::platform
