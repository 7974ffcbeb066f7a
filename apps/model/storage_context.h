#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovix::apps {

// An app's private key-value storage. Values are bytes. The storage takes any
// key and value; the runtime context guard adds the rules and quotas.
struct StorageContext {
  std::function<std::optional<std::string>(const std::string& key)> readData;
  // True when stored.
  std::function<bool(const std::string& key, const std::string& bytes)> writeData;
  // True when the key was there and is gone.
  std::function<bool(const std::string& key)> remove;
  std::function<std::vector<std::string>()> keys;
};

}  // namespace tovix::apps
