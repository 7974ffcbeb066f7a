#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/link_launcher.h"

namespace tovix::platform::testing {

// Takes every link, opening nothing, and remembers them in order.
class RecordingLinkLauncher final : public LinkLauncher {
 public:
  LinkLaunch open(const std::string& link) const override {
    const std::lock_guard lock(mutex_);
    links_.push_back(link);
    return {.opened = true};
  }

  std::vector<std::string> links() const {
    const std::lock_guard lock(mutex_);
    return links_;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::vector<std::string> links_;
};

}  // namespace tovix::platform::testing
