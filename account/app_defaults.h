#pragma once

#include "platform/defaults.h"

namespace tovix::account {

// Registers the application suite's defaults: "overlay_enabled",
// "analytics_enabled" and "mascotHapticsEnabled" true,
// "mascotContinuousGrabHapticsEnabled" false.
void registerAppDefaults(platform::Defaults& defaults);

}  // namespace tovix::account
