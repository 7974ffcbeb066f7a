#pragma once

#include "control/arbitration/app_control_state_channel.h"
#include "control/arbitration/control_app_display_surface.h"
#include "control/arbitration/haptic_feedback_channel.h"
#include "control/interactions/control_interaction_registry.h"
#include "control/surface/control_notification_surface.h"
#include "control/surface/notification_control_composition.h"
#include "mascot/behavior/pipeline/mascot_speech_surface.h"

namespace tovix::apps {

// The six host channels the apps runtime drives. All are shared with the
// control layer and the mascot and must outlive the runtime.
struct AppRuntimeControlPorts {
  control::ControlNotificationSurface notificationSurface;
  control::ControlInteractionRegistry interactionRegistry;
  control::ControlAppDisplaySurface& appDisplaySurface;
  control::AppControlStateChannel& appControlStateChannel;
  mascot::MascotSpeechSurface& mascotSpeechSurface;
  const control::HapticFeedbackChannel& hapticFeedbackChannel;

  // The control layer's four ports, with the speech bubble and haptics.
  static AppRuntimeControlPorts over(control::NotificationControlComposition& control,
                                     mascot::MascotSpeechSurface& speech,
                                     const control::HapticFeedbackChannel& haptics) {
    return {.notificationSurface = control.notificationSurface(),
            .interactionRegistry = control.interactionRegistry(),
            .appDisplaySurface = control.appDisplaySurface(),
            .appControlStateChannel = control.appControlStateChannel(),
            .mascotSpeechSurface = speech,
            .hapticFeedbackChannel = haptics};
  }
};

}  // namespace tovix::apps
