#include "apps/model/app_runtime_control_state_control.h"

namespace tovix::apps {

AppControlContext AppRuntimeControlStateControl::context(const std::string& appId) const {
  return {
      .setAttention =
          [&channel = channel_, &clock = clock_, appId](control::AppAttentionMode mode, double priority,
                                                        const std::optional<std::string>& reason) {
            channel.set({.appId = appId,
                         .attentionMode = mode,
                         .attentionPriority = priority,
                         .reason = reason,
                         .updatedAt = clock.now()});
          },
      .clearAttention = [&channel = channel_, appId] { channel.clear(appId); },
  };
}

}  // namespace tovix::apps
