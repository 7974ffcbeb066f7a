#pragma once

#include "apps/model/agent_context.h"
#include "apps/model/app_control_context.h"
#include "apps/model/connectors_context.h"
#include "apps/model/haptics_context.h"
#include "apps/model/inputs_context.h"
#include "apps/model/interactions_context.h"
#include "apps/model/mascot_context.h"
#include "apps/model/notifications_context.h"
#include "apps/model/settings_context.h"
#include "apps/model/storage_context.h"
#include "apps/model/tovix_app_surface_context.h"

namespace tovix::apps {

// Everything a running built-in app may ask of the host, and the only way it
// reaches the host. The runtime manager builds one per start of an app and
// hands the app the copy the runtime context guard returns. A value: copies
// share the host objects the operations close over. Main thread only.
struct AppRuntimeContext {
  MascotContext mascot;
  NotificationsContext notifications;
  ConnectorsContext connectors;
  InputsContext inputs;
  InteractionsContext interactions;
  HapticsContext haptics;
  TovixAppSurfaceContext surfaces;
  AppControlContext control;
  DisplayContext display;
  StorageContext storage;
  SettingsContext settings;
  // AgentContext::noop() for every app but the agent apps.
  AgentContext agent;
};

}  // namespace tovix::apps
