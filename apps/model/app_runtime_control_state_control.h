#pragma once

#include <string>

#include "apps/model/app_control_context.h"
#include "control/arbitration/app_control_state_channel.h"
#include "platform/clock.h"

namespace tovix::apps {

// Makes each app's attention context over the one attention channel. The
// channel and the clock must outlive the contexts. Main thread only.
class AppRuntimeControlStateControl {
 public:
  AppRuntimeControlStateControl(control::AppControlStateChannel& channel, const platform::Clock& clock)
      : channel_(channel), clock_(clock) {}

  // setAttention replaces the app's state, dated now; clearAttention removes it.
  AppControlContext context(const std::string& appId) const;

 private:
  control::AppControlStateChannel& channel_;
  const platform::Clock& clock_;
};

}  // namespace tovix::apps
