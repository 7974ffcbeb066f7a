#include "agents/installers/hook_disabled_flags.h"

#include <utility>

namespace tovix::agents {

HookDisabledFlags::HookDisabledFlags(std::map<std::string, bool> initial, Store store)
    : values_(std::move(initial)), store_(std::move(store)) {}

std::string HookDisabledFlags::key(std::string_view agentId) {
  return "integration." + std::string(agentId) + ".hooksDisabled";
}

bool HookDisabledFlags::isDisabled(std::string_view agentId) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key(agentId));
  return found != values_.end() && found->second;
}

void HookDisabledFlags::setDisabled(std::string_view agentId, bool disabled) {
  const std::string name = key(agentId);
  {
    std::lock_guard lock(mutex_);
    auto& value = values_[name];
    if (value == disabled) return;
    value = disabled;
  }
  if (store_) store_(name, disabled);
}

}  // namespace tovix::agents
