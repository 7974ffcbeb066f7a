#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/model/tovix_system_app.h"

namespace tovix::apps::testing {

// A built-in app, granted every permission unless its manifest names some,
// that records every call the runtime makes into it, as
// "start", "stop", "timer <name>", "input <name>", "event <connector> <hook>",
// "interaction <connector>", "action <surface> <action>" ...
class TestApp : public TovixSystemApp {
 public:
  explicit TestApp(std::string id, TovixAppManifest manifest = {})
      : id_(std::move(id)), manifest_(std::move(manifest)) {
    manifest_.id = id_;
    if (manifest_.permissions.empty()) {
      for (const char* permission : {"mascot.behavior", "mascot.action", "mascot.place", "haptic.play", "storage.local",
                                     "surface.panel", "surface.status", "interaction.request", "control.attention"}) {
        manifest_.permissions.push_back({permission});
      }
    }
  }

  std::string id() const override { return id_; }
  control::AgentDisplayInfo displayInfo() const override { return {id_, "circle", {}}; }
  const TovixAppManifest& manifest() const override { return manifest_; }
  bool isAvailable() const override { return available; }
  const SurfaceDeclarations& nativeSurfaces() const override { return surfaces; }
  void start(const AppRuntimeContext& started) override {
    calls.push_back("start");
    context = started;
    if (startHook) startHook(started);
    if (failStart) throw std::runtime_error("cannot start");
  }
  void stop() override { calls.push_back("stop"); }
  void activate() override { calls.push_back("activate"); }
  void onMascotChanged(const mascot::MascotRuntimeSnapshot& mascot) override {
    calls.push_back("mascot " + mascot.id);
  }
  void onTimer(const std::string& name) override {
    calls.push_back("timer " + name);
    if (timerHook) timerHook(name);
  }
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<agents::AnyCodable>&) override {
    calls.push_back("action " + surfaceId + " " + actionId);
  }
  void onInput(const std::string& name, const mascot::ConditionValue&, const AppRuntimeContext&) override {
    calls.push_back("input " + name);
  }
  void onConnectorEvent(const agents::AgentEvent& event, const std::string& connectorId,
                        const AppRuntimeContext&) override {
    calls.push_back("event " + connectorId + " " + event.hookEventName());
  }
  platform::Task<void> onConnectorInteraction(control::ConnectorInteraction interaction, std::string connectorId,
                                              AppRuntimeContext context) override;

  bool available = true;
  bool failStart = false;
  std::function<void(const AppRuntimeContext&)> startHook;
  std::function<void(const std::string& timer)> timerHook;
  SurfaceDeclarations surfaces;
  std::vector<std::string> calls;
  std::optional<AppRuntimeContext> context;
  int interactionsEnded = 0;

 private:
  std::string id_;
  TovixAppManifest manifest_;
};

}  // namespace tovix::apps::testing
