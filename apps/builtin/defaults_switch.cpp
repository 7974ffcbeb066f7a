#include "apps/builtin/defaults_switch.h"

namespace tovix::apps {

std::function<bool()> defaultsSwitch(const platform::Defaults& defaults, std::string key) {
  return [&defaults, key = std::move(key)] {
    const auto value = defaults.object(key);
    const bool* flag = value ? value->get<bool>() : nullptr;
    return flag != nullptr && *flag;
  };
}

}  // namespace tovix::apps
