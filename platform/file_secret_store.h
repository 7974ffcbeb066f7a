#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/secret_store.h"

namespace tovix::platform {

// Keeps secrets in one JSON file, mode 0600 in a 0700 folder, read afresh by
// every call and rewritten atomically after every change. A file that does not
// decode is moved aside (see moveAside) before anything is written over it; one
// that cannot be read at all makes every call fail until it can.
class FileSecretStore final : public SecretStore {
 public:
  // `clock` dates the copy of a corrupt file; it must outlive the store.
  FileSecretStore(std::filesystem::path file, const Clock& clock);

  SecretRead read(const std::string& service, const std::string& account) override;
  SecretStatus write(const std::string& service, const std::string& account, const std::string& secret) override;
  SecretStatus remove(const std::string& service, const std::string& account) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  using Items = std::map<std::pair<std::string, std::string>, std::string>;
  // The items in the file; none when it cannot be read.
  std::optional<Items> load();
  static std::optional<Items> decode(std::string_view text);
  SecretStatus save(const Items& items);

  std::filesystem::path file_;
  const Clock& clock_;
  std::mutex mutex_;
};

}  // namespace tovix::platform
