#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace tovix::agents {

// The "integration.<agent id>.hooksDisabled" flags that record that the user
// took an agent's hooks out, readable and settable from the installers'
// threads. The values start from what the program's settings held; each
// change is handed to `store`, which persists it where the settings live.
class HookDisabledFlags {
 public:
  using Store = std::function<void(const std::string& key, bool disabled)>;

  HookDisabledFlags(std::map<std::string, bool> initial, Store store);

  // "integration." + agent id + ".hooksDisabled".
  static std::string key(std::string_view agentId);

  bool isDisabled(std::string_view agentId) const;
  void setDisabled(std::string_view agentId, bool disabled);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, bool> values_;
  Store store_;
};

}  // namespace tovix::agents
