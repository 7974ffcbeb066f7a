#include "apps/model/app_runtime_display_control.h"

namespace tovix::apps {

DisplayContext AppRuntimeDisplayControl::context(const std::string& appId) const {
  return {
      .publish =
          [surface = surface_, current = currentLifecycleIdentity_, appId](const control::AppDisplayRequest& request) {
            surface->publish(request.withLifecycleIdentity(current()), appId);
          },
      .clear = [surface = surface_, appId] { surface->clear(appId); },
  };
}

}  // namespace tovix::apps
