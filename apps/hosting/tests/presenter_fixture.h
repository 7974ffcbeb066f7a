#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/hosting/tovix_app_surface_presenter.h"
#include "apps/surface_layout/tovix_surface_decision_store.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"
#include "ui/key_codes.h"
#include "ui/testing/fake_panel_window.h"
#include "ui/views.h"

namespace tovix::apps::testing {

using Props = agents::AnyCodable::Map;
using Escape = TovixAppSurfaceEscapeAvailability;
using Exit = TovixAppSurfaceExitBehavior;
using Keyboard = TovixSurfaceKeyboardPolicy;

// Native content that keeps the context and every props map it was given.
class RecordingContent final : public TovixNativeSurfaceInstance {
 public:
  RecordingContent(TovixNativeSurfaceContext context, const Props& props) : context(std::move(context)) {
    props_.push_back(props);
  }
  ui::View view() const override { return ui::Rectangle().foregroundColor(ui::Color::rgb8(0, 0, 255)); }
  bool redrawsEverySecond() const override { return false; }
  void update(const Props& props) override { props_.push_back(props); }
  void update(const TovixAppSurfaceGeometry& geometry) override { geometries.push_back(geometry); }

  const std::vector<Props>& props() const { return props_; }

  TovixNativeSurfaceContext context;
  std::vector<TovixAppSurfaceGeometry> geometries;

 private:
  std::vector<Props> props_;
};

// A surface declaration shown with the test view, beside the mascot.
struct Declared {
  Keyboard keyboard = Keyboard::passive;
  TovixAppSurfaceHitTest pointer = TovixAppSurfaceHitTest::interactive;
  std::optional<TovixAppSurfaceFocusActivation> focus;
  std::optional<Escape> escapeWhen;
  Exit escapeBehavior = Exit::close;
  std::optional<std::string> escapeAction;
  std::vector<std::string> actions;
  std::string view = "test.card";

  TovixAppSurfaceDeclaration build() const {
    TovixAppSurfaceDeclaration declaration;
    declaration.renderer = "native";
    declaration.view = view;
    declaration.actions = actions;
    declaration.interaction = TovixAppSurfaceInteraction{.pointer = pointer, .keyboard = keyboard};
    if (focus) declaration.keyboard = TovixAppSurfaceKeyboardDeclaration{.focus = *focus};
    if (escapeWhen)
      declaration.dismiss = TovixAppSurfaceDismissPolicy{.escape = TovixAppSurfaceDismissEscape{
                                                             .when = *escapeWhen,
                                                             .behavior = escapeBehavior,
                                                             .action = escapeAction,
                                                         }};
    return declaration;
  }
};

// A presenter over the real coordinator, router and panel hosts, with fake
// panels, a manual loop and a recording timeline.
class PresenterTest : public ::testing::Test {
 protected:
  PresenterTest() {
    registry.add("test.card", [this](const TovixNativeSurfaceContext& context, const Props& props) {
      auto content = std::make_unique<RecordingContent>(context, props);
      contents.push_back(content.get());
      return content;
    });
    coordinator.connectOverlayRuntime({
        .mascotFrame = [] { return TovixAppSurfaceRect{700, 300, 100, 100}; },
        .hostParticipants = [this] { return hostParticipants; },
    });
    presenter->onAction = [this](const TovixSurfaceIdentity& identity, const std::string& action,
                                 const std::optional<agents::AnyCodable>&) {
      calls.push_back("action " + identity.storageKey() + " " + action);
    };
    presenter->onDismissRequested = [this](const TovixSurfaceIdentity& identity, TovixSurfaceDismissReason reason) {
      calls.push_back("dismiss " + identity.storageKey() + " " + std::string(rawValue(reason)));
    };
    presenter->onGlobalCommandRouteChanged = [this](const std::optional<TovixSurfaceCommandRoute>& route) {
      routes.push_back(route ? route->surfaceID : "none");
    };
  }

  ~PresenterTest() override {
    // A fade still running holds its panel: let every fade end.
    for (const auto& made : panels.panels())
      if (const auto panel = made.lock()) panel->finishAnimation();
  }

  TovixAppSurfaceSource source(const std::string& appId, const std::string& surfaceId, const Declared& declared) {
    return {.appId = appId, .appName = appId, .declarations = {{surfaceId, declared.build()}}};
  }

  std::optional<std::string> show(const std::string& appId, const std::string& surfaceId,
                                  const Declared& declared = {}, const std::string& presentationId = "P1",
                                  const std::optional<std::string>& instanceId = std::nullopt) {
    return presenter->show(source(appId, surfaceId, declared), surfaceId, instanceId, presentationId, {});
  }

  // A host element over the whole screen that interrupts, so arbitration hides every app surface.
  void coverTheScreenWithAToast() {
    hostParticipants = {TovixSurfaceParticipant({.id = "host.toast",
                                                 .frame = {0, 0, 1440, 900},
                                                 .priority = 100,
                                                 .mode = TovixAppSurfaceAttentionMode::interrupt})};
  }

  // Escape pressed in the panel showing the surface.
  bool pressEscape(const TovixSurfaceHostPlan& plan, const std::string& key) {
    for (const auto& item : plan.items)
      if (item.mount->identity.storageKey() == key)
        return item.mount->keyDownHandler(ui::KeyEvent{.keyCode = ui::key::escape}, std::nullopt, true);
    ADD_FAILURE() << "no item " << key;
    return false;
  }

  const TovixSurfaceHostItemPlan& item(const std::string& key) {
    for (const auto& item : plans.back().items)
      if (item.mount->identity.storageKey() == key) return item;
    throw std::runtime_error("no item " + key);
  }

  std::vector<nlohmann::json> events(const std::string& name) {
    timeline.timeline().flush();
    return timeline.records(name);
  }

  diagnostics::testing::RecordingTimeline timeline;
  platform::ManualLoop loop;
  ui::testing::FakePanelWindowFactory panels;
  TovixNativeSurfaceRegistry registry;
  TovixSurfaceDecisionStore decisions;
  TovixSurfaceCoordinator coordinator{decisions, loop, loop.clock(), [] {
                                        const TovixScreen screen{{0, 0, 1440, 900}, {0, 0, 1440, 900}};
                                        return TovixScreenList{{screen}, screen};
                                      }};
  std::vector<TovixSurfaceParticipant> hostParticipants;
  std::vector<TovixSurfaceHostPlan> plans;
  std::shared_ptr<TovixAppSurfacePresenter> presenter = TovixAppSurfacePresenter::make({
      .surfaceCoordinator = coordinator,
      .nativeSurfaceRegistry = registry,
      .panels = panels,
      .loop = loop,
      .clock = loop.clock(),
      .diagnostics = [this](const TovixSurfaceHostPlan& plan, const auto&, const auto&, bool emitsPlanEvent) {
        if (emitsPlanEvent) plans.push_back(plan);
      },
  });
  std::vector<RecordingContent*> contents;
  std::vector<std::string> calls;
  std::vector<std::string> routes;
};

}  // namespace tovix::apps::testing
