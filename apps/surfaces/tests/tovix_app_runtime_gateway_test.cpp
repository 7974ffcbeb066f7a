#include "apps/surfaces/tovix_app_runtime_gateway.h"

#include <gtest/gtest.h>

#include "apps/model/tovix_app_payload_bounds.h"
#include "apps/surfaces/testing/recording_surface_presenter.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using agents::AnyCodable;
using Identity = TovixSurfaceIdentity;
using nlohmann::json;

// An app that declares the surface "prompt" with the actions "ok" and
// "snooze", the setting "minutes", and keeps what it is told.
class ActionApp final : public TovixSystemApp {
 public:
  explicit ActionApp(std::string id) : id_(std::move(id)) {
    manifest_.id = id_;
    manifest_.settings["minutes"] = {};
    TovixAppSurfaceDeclaration prompt;
    prompt.actions = {"ok", "snooze"};
    surfaces_["prompt"] = prompt;
  }

  std::string id() const override { return id_; }
  control::AgentDisplayInfo displayInfo() const override { return {}; }
  const TovixAppManifest& manifest() const override { return manifest_; }
  void start(const AppRuntimeContext&) override {}
  void stop() override {}
  const SurfaceDeclarations& nativeSurfaces() const override { return surfaces_; }
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<AnyCodable>& payload) override {
    actions.push_back(surfaceId + " " + actionId + " " + (payload ? payload->json().dump() : "none"));
  }
  void onSettingsChanged(const std::string& name) override { settings.push_back(name); }

  std::vector<std::string> actions;
  std::vector<std::string> settings;

 private:
  std::string id_;
  TovixAppManifest manifest_;
  SurfaceDeclarations surfaces_;
};

// A value nested `depth` levels below the top one.
AnyCodable nested(int depth) {
  AnyCodable value = 1;
  for (int level = 0; level < depth; ++level) value = AnyCodable(AnyCodable::List{value});
  return value;
}

AnyCodable listOf(std::size_t items) { return AnyCodable::List(items, AnyCodable(1)); }

AnyCodable objectOf(std::size_t entries) {
  AnyCodable::Map object;
  for (std::size_t entry = 0; entry < entries; ++entry) object["k" + std::to_string(entry)] = 1;
  return object;
}

// An object whose compact JSON takes exactly `bytes` bytes (16384 or 16385
// here), with no string longer than 1000 characters.
AnyCodable payloadOfBytes(std::size_t bytes) {
  AnyCodable::List strings;
  // Each string takes its characters, two quotes and a comma before the next.
  std::size_t used = std::string(R"({"k":[]})").size();
  while (bytes - used - 2 > 1000) {
    strings.emplace_back(std::string(1000, 'x'));
    used += 1003;
  }
  strings.emplace_back(std::string(bytes - used - 2, 'x'));
  return AnyCodable::Map{{"k", strings}};
}

class TovixAppRuntimeGatewayTest : public ::testing::Test {
 protected:
  TovixAppRuntimeGatewayTest() {
    gateway_->onSurfaceAction = [this](const Identity& identity, const std::string& action,
                                       const std::optional<AnyCodable>& payload) {
      return gateway_->deliverSurfaceAction(running_, identity, action, payload);
    };
    gateway_->onMountedSurfacesChanged = [this](const std::set<std::string>& appIds) { mounted_.push_back(appIds); };
  }

  // The reason of every "surface.action.failed" record so far.
  std::vector<std::string> failures() {
    timeline_.timeline().flush();
    std::vector<std::string> reasons;
    for (const auto& record : timeline_.records("surface.action.failed")) reasons.push_back(record["reason"]);
    return reasons;
  }

  diagnostics::testing::RecordingTimeline timeline_;
  platform::ManualLoop loop_;
  int nextId_ = 0;
  std::shared_ptr<testing::RecordingSurfacePresenter> presenter_ =
      std::make_shared<testing::RecordingSurfacePresenter>();
  std::shared_ptr<TovixAppRuntimeGateway> gateway_ = TovixAppRuntimeGateway::create(
      presenter_, loop_.clock(), loop_, [this] { return "ID-" + std::to_string(++nextId_); });
  std::shared_ptr<ActionApp> app_ = std::make_shared<ActionApp>("break");
  std::vector<std::shared_ptr<TovixSystemApp>> running_{std::make_shared<ActionApp>("water"), app_};
  std::vector<std::set<std::string>> mounted_;
  TovixAppSurfaceContext surfaces_ = gateway_->surfaceControl().context(
      "break", TovixAppSurfaceSource{"break", "Break", app_->nativeSurfaces()});
};

TEST_F(TovixAppRuntimeGatewayTest, ActionsReachTheOwningAppWithTheInstanceInThePayload) {
  const auto slot = Identity::slot("break", "prompt");
  const auto instance = Identity::instance("break", "prompt", "I");
  EXPECT_TRUE(gateway_->deliverSurfaceAction(running_, slot, "ok", std::nullopt));
  EXPECT_TRUE(gateway_->deliverSurfaceAction(running_, instance, "ok", std::nullopt));
  EXPECT_TRUE(gateway_->deliverSurfaceAction(running_, instance, "snooze", AnyCodable::Map{{"minutes", 5}}));
  EXPECT_TRUE(gateway_->deliverSurfaceAction(running_, instance, "ok", AnyCodable::List{1}));
  EXPECT_EQ(app_->actions, (std::vector<std::string>{
                               "prompt ok none",
                               R"(prompt ok {"surfaceInstanceId":"I"})",
                               R"(prompt snooze {"minutes":5,"surfaceInstanceId":"I"})",
                               "prompt ok [1]",
                           }));
  EXPECT_TRUE(failures().empty());
}

TEST_F(TovixAppRuntimeGatewayTest, RefusedActionsAreRecordedWithTheirReason) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<TovixSystemApp>> apps;
    Identity identity;
    const char* action;
    std::optional<AnyCodable> payload;
    const char* reason;
  };
  const auto prompt = Identity::slot("break", "prompt");
  const std::vector<Case> cases = {
      {"no app runs", {}, prompt, "ok", std::nullopt, "app_not_running"},
      {"registered but not running", {running_[0]}, prompt, "ok", std::nullopt, "app_not_running"},
      {"undeclared surface", running_, Identity::slot("break", "card"), "ok", std::nullopt, "undeclared_action"},
      {"undeclared action", running_, prompt, "stop", std::nullopt, "undeclared_action"},
      {"oversized before undeclared", running_, prompt, "stop", payloadOfBytes(16385), "invalid_payload"},
      {"depth 7", running_, prompt, "ok", nested(7), "invalid_payload"},
      {"51 items", running_, prompt, "ok", listOf(51), "invalid_payload"},
      {"65 entries", running_, prompt, "ok", objectOf(65), "invalid_payload"},
      {"1001 characters", running_, prompt, "ok", AnyCodable(std::string(1001, 'x')), "invalid_payload"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_FALSE(gateway_->deliverSurfaceAction(test.apps, test.identity, test.action, test.payload));
    EXPECT_EQ(failures().back(), test.reason);
  }
  EXPECT_TRUE(app_->actions.empty());

  for (const auto& bounded : {nested(6), listOf(50), objectOf(64), AnyCodable(std::string(1000, 'x')),
                              payloadOfBytes(16384)}) {
    EXPECT_TRUE(gateway_->deliverSurfaceAction(running_, prompt, "ok", bounded)) << bounded.json().dump().size();
  }
  EXPECT_EQ(TovixAppPayloadBounds::jsonByteCount(payloadOfBytes(16384)), 16384u);
  EXPECT_EQ(TovixAppPayloadBounds::jsonByteCount(payloadOfBytes(16385)), 16385u);
}

TEST_F(TovixAppRuntimeGatewayTest, AFailureRecordNamesTheMountedPresentation) {
  const auto instance = surfaces_.performSpawn("prompt", {}, std::nullopt, std::nullopt);
  ASSERT_EQ(instance, "ID-1");
  gateway_->deliverSurfaceAction(running_, Identity::instance("break", "prompt", "ID-1"), "stop", std::nullopt);
  surfaces_.performHide("ID-1");
  gateway_->deliverSurfaceAction(running_, Identity::instance("break", "prompt", "ID-1"), "stop", std::nullopt);

  timeline_.timeline().flush();
  const auto records = timeline_.records("surface.action.failed");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["source"], "surface-action-router");
  EXPECT_EQ(records[0]["level"], "core");
  EXPECT_EQ(records[0]["outcome"], "rejected");
  EXPECT_EQ(records[0]["app_id"], "break");
  EXPECT_EQ(records[0]["surface_id"], "prompt");
  EXPECT_EQ(records[0]["surface_instance_id"], "ID-1");
  EXPECT_EQ(records[0]["surface_presentation_id"], "ID-2");
  EXPECT_EQ(records[0]["details"], (json{{"action", "stop"}}));
  EXPECT_FALSE(records[1].contains("surface_presentation_id")) << "no longer mounted";
  EXPECT_EQ(mounted_, (std::vector<std::set<std::string>>{{"break"}, {}}));
}

TEST_F(TovixAppRuntimeGatewayTest, ThePresentersActionsAndExitCommandsTakeTheGatewaysRoad) {
  presenter_->onAction(Identity::slot("break", "prompt"), "ok", std::nullopt);
  EXPECT_EQ(app_->actions, std::vector<std::string>{"prompt ok none"});

  const auto instance = *surfaces_.performSpawn("prompt", {}, std::nullopt, std::nullopt);
  const auto identity = Identity::instance("break", "prompt", instance);
  presenter_->keyboard.exitOwner = TovixSurfaceKeyboardSnapshot{
      .identity = identity, .exitDecision = TovixSurfaceExitDecision::action("snooze")};
  EXPECT_TRUE(presenter_->onExitCommand(identity));
  EXPECT_EQ(app_->actions.back(), R"(prompt snooze {"surfaceInstanceId":"ID-1"})");
  EXPECT_FALSE(gateway_->requestSurfaceExit("break:prompt")) << "not the exit owner";

  presenter_->keyboard.exitOwner->exitDecision = TovixSurfaceExitDecision::action("stop");
  EXPECT_FALSE(gateway_->requestSurfaceExit(identity.storageKey()));
  EXPECT_EQ(failures(), std::vector<std::string>{"undeclared_action"});
  EXPECT_EQ(timeline_.records().back()["event"], "command.unhandled");
  EXPECT_EQ(gateway_->surfaceControl().store().mountedSurfaces().size(), 1u);

  // Without a handler of actions, or once the gateway is gone, nothing is delivered.
  gateway_->onSurfaceAction = nullptr;
  presenter_->keyboard.exitOwner->exitDecision = TovixSurfaceExitDecision::action("snooze");
  EXPECT_FALSE(gateway_->requestSurfaceExit(identity.storageKey()));
  gateway_.reset();
  EXPECT_FALSE(presenter_->onExitCommand(identity));
  presenter_->onAction(identity, "ok", std::nullopt);
  EXPECT_EQ(app_->actions.size(), 2u);
}

TEST_F(TovixAppRuntimeGatewayTest, SettingsChangesReachOnlyARunningAppThatDeclaresThem) {
  EXPECT_TRUE(gateway_->deliverSettingsChanged(running_, "break", "minutes"));
  EXPECT_FALSE(gateway_->deliverSettingsChanged(running_, "break", "hours"));
  EXPECT_FALSE(gateway_->deliverSettingsChanged({}, "break", "minutes"));
  EXPECT_EQ(app_->settings, std::vector<std::string>{"minutes"});
  EXPECT_TRUE(failures().empty());
}

}  // namespace
}  // namespace tovix::apps
