#include "account/app_defaults.h"

namespace tovix::account {

void registerAppDefaults(platform::Defaults& defaults) {
  defaults.registerDefaults({
      {"overlay_enabled", true},
      {"analytics_enabled", true},
      {"mascotHapticsEnabled", true},
      {"mascotContinuousGrabHapticsEnabled", false},
  });
}

}  // namespace tovix::account
