#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "agents/any_codable.h"
#include "apps/app_menu/app_menu_activation.h"
#include "apps/model/app_runtime_context.h"
#include "apps/model/tovix_app_manifest.h"
#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "control/interactions/agent_display_info.h"
#include "control/interactions/connector_interaction.h"
#include "mascot/behavior/condition_value.h"
#include "mascot/behavior/mascot_runtime_snapshot.h"
#include "platform/task.h"

namespace tovix::apps {

// Where an app belongs in the app menu: the coding agents, the everyday
// companions (break, music, reminders, system health, water, work with me),
// the core interactions, and the rest (app update, the personality).
enum class AppCategory : std::uint8_t { agents, companions, core, other };

// A built-in app as the apps runtime runs it. Every call comes on the main
// thread. An app provides its id, display info, manifest, start and stop;
// every other operation has a default it may keep.
class TovixSystemApp {
 public:
  using SurfaceDeclarations = std::map<std::string, TovixAppSurfaceDeclaration>;

  virtual ~TovixSystemApp() = default;

  virtual std::string id() const = 0;
  virtual control::AgentDisplayInfo displayInfo() const = 0;
  virtual const TovixAppManifest& manifest() const = 0;
  virtual AppMenuActivation menuActivation() const { return AppMenuActivation::none; }
  virtual AppCategory appCategory() const { return AppCategory::other; }
  virtual std::string stopActionLabel() const { return "Stop"; }
  virtual bool hasActiveSession() const { return false; }
  virtual void stopActiveSession(const std::string& /*reason*/) {}
  virtual void onMascotChanged(const mascot::MascotRuntimeSnapshot& /*mascot*/) {}
  virtual bool isAvailable() const { return true; }
  // May throw; the runtime then takes back what the app installed.
  virtual void start(const AppRuntimeContext& context) = 0;
  virtual void stop() = 0;
  virtual void activate() {}
  virtual void onInput(const std::string& /*name*/, const mascot::ConditionValue& /*value*/,
                       const AppRuntimeContext& /*context*/) {}
  virtual const SurfaceDeclarations& nativeSurfaces() const;
  virtual void onSurfaceAction(const std::string& /*surfaceId*/, const std::string& /*actionId*/,
                               const std::optional<agents::AnyCodable>& /*payload*/) {}
  virtual void onTimer(const std::string& /*name*/) {}
  virtual void onSettingsChanged(const std::string& /*name*/) {}
  virtual void onConnectorEvent(const agents::AgentEvent& /*event*/, const std::string& /*connectorId*/,
                                const AppRuntimeContext& /*context*/) {}
  // By default the interaction is neither submitted nor answered.
  virtual platform::Task<void> onConnectorInteraction(control::ConnectorInteraction interaction,
                                                      std::string connectorId, AppRuntimeContext context);
};

// The apps of the coding agents; the runtime gives them an agent context.
class TovixAgentSystemApp : public TovixSystemApp {};

// Whether the app's manifest declares timers, subscriptions or connections.
bool hasBackgroundWork(const TovixSystemApp& app);

}  // namespace tovix::apps
