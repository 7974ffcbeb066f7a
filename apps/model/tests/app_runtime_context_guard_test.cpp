#include "apps/model/app_runtime_context_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"
#include "platform/task.h"

namespace tovix::apps {
namespace {

using agents::AnyCodable;
using Props = AnyCodable::Map;

// The host side: every operation logs its name and answers something that
// is not neutral.
struct RecordingHost {
  std::vector<std::string> calls;
  std::map<std::string, std::string> stored;

  AppRuntimeContext context() {
    AppRuntimeContext c;
    auto log = [this](std::string name) { calls.push_back(std::move(name)); };
    c.mascot.place = [=](auto, bool) { return log("place"), std::optional<std::string>("placement"); };
    c.mascot.behaviorWithPayloadAndRoutingPolicy = [=](const auto&) {
      return log("behavior"), std::optional<std::string>("behavior-id");
    };
    c.mascot.actionRequest = [=](const auto&) { return log("action"), std::optional<std::string>("action-id"); };
    c.mascot.speech = [=](const auto&) { return log("speech"), std::string("speech-id"); };
    c.mascot.clear = [=](const std::string&) { log("clear"); };
    c.mascot.clearSpeech = [=](const std::string&) { log("clearSpeech"); };
    c.mascot.transactMascotInputs = [=](const auto& edit) {
      log("transact");
      mascot::MascotInputTransaction transaction(std::nullopt, 0);
      edit(transaction);
    };
    c.mascot.clearBehaviorByKey = [=](const std::string&, const auto&) { log("clearBehaviorByKey"); };
    c.mascot.clearSpeechByKey = [=](const std::string&, const auto&) { log("clearSpeechByKey"); };
    c.notifications.showToastHandler = [=](const auto&) {
      return log("toast"), std::optional<platform::Uuid>(platform::Uuid::random());
    };
    c.interactions.request = [=](control::InteractionSubmission) -> platform::Task<void> {
      log("interaction");
      co_return;
    };
    c.haptics.play = [=](auto, const auto&) { return log("haptic"), true; };
    c.surfaces.performShow = [=](const std::string& id, const Props&, auto, const auto&) {
      return log("show " + id), std::optional<std::string>(id);
    };
    c.surfaces.performSpawn = [=](const std::string& id, const Props&, auto, const auto&) {
      return log("spawn " + id), std::optional<std::string>(id + "#1");
    };
    c.surfaces.performUpdate = [=](const std::string& id, const Props&) {
      return log("update " + id), std::optional<std::string>(id);
    };
    c.surfaces.performHide = [=](const std::string& id) { return log("hide " + id), std::optional<std::string>(id); };
    c.surfaces.performClear = [=] { log("clear surfaces"); };
    c.control.setAttention = [=](auto, double, const auto&) { log("setAttention"); };
    c.control.clearAttention = [=] { log("clearAttention"); };
    c.display.publish = [=](const auto&) { log("publish"); };
    c.display.clear = [=] { log("display clear"); };
    c.storage.readData = [this](const std::string& key) -> std::optional<std::string> {
      calls.push_back("read " + key);
      const auto found = stored.find(key);
      return found == stored.end() ? std::nullopt : std::optional(found->second);
    };
    c.storage.writeData = [this](const std::string& key, const std::string& bytes) {
      calls.push_back("write " + key);
      stored[key] = bytes;
      return true;
    };
    c.storage.remove = [this](const std::string& key) {
      return calls.push_back("remove " + key), stored.erase(key) > 0;
    };
    c.storage.keys = [this] {
      std::vector<std::string> keys;
      for (const auto& [key, value] : stored) keys.push_back(key);
      return keys;
    };
    return c;
  }
};

// The reserved surfaces as the adapter of the surfaces library will serve them.
class FakeReservedSurfaces final : public TovixReservedSurfaceRuntimeAdapter {
 public:
  explicit FakeReservedSurfaces(std::vector<std::string>& calls) : calls_(calls) {}

  bool reserves(const std::string& id) const override {
    return id == "tovix.speech" || id == "tovix.toast" || id == "tovix.status";
  }
  std::optional<std::string> show(const std::string& id, const Props&, std::optional<double>,
                                  const std::optional<std::string>&) override {
    calls_.push_back("reserved show " + id);
    if (refuseNext) {
      arguments.deny(id, "surface.show", std::nullopt);
      return std::nullopt;
    }
    return id;
  }
  std::optional<std::string> spawn(const std::string& id, const Props&, std::optional<double>,
                                   const std::optional<std::string>&) override {
    calls_.push_back("reserved spawn " + id);
    owned.insert(id + "#7");
    return id + "#7";
  }
  std::optional<std::string> update(const std::string& id, const Props&) override {
    calls_.push_back("reserved update " + id);
    return id;
  }
  bool owns(const std::string& id) const override { return owned.contains(id); }
  std::optional<TovixSurfaceIdentity> resolveIdentity(const std::string& id) const override {
    if (!owned.contains(id)) return std::nullopt;
    return TovixSurfaceIdentity::instance(arguments.appId, "tovix.toast", id);
  }
  std::optional<std::string> dismissAtAppRequest(const TovixSurfaceIdentity& identity) override {
    calls_.push_back("reserved dismiss " + *identity.instanceId());
    return identity.instanceId();
  }
  void emitUnknownTarget(const std::string& id, const std::string& operation) override {
    calls_.push_back("unknown " + operation + " " + id);
  }
  void clear() override { calls_.push_back("reserved clear"); }

  Arguments arguments;
  std::set<std::string> owned;
  bool refuseNext = false;

 private:
  std::vector<std::string>& calls_;
};

const std::vector<std::string> kAllCapabilities = {
    "mascot.place",   "mascot.behavior", "mascot.action",     "surface.panel",       "surface.toast", "surface.status",
    "surface.speech", "haptic.play",     "control.attention", "interaction.request", "storage.local"};

class AppRuntimeContextGuardTest : public ::testing::Test {
 protected:
  AppRuntimeContext wrap(const std::vector<std::string>& capabilities) {
    TovixAppManifest manifest{.id = "water"};
    for (const auto& capability : capabilities) manifest.permissions.push_back({capability});
    AppRuntimeContextGuard guard(diagnostics, [this](TovixReservedSurfaceRuntimeAdapter::Arguments arguments) {
      adapter = std::make_shared<FakeReservedSurfaces>(host.calls);
      adapter->arguments = std::move(arguments);
      return adapter;
    });
    return guard.guarded(host.context(), manifest, "water");
  }

  // "outcome capability method detail" of the refusals so far.
  std::vector<std::string> refusals() const {
    std::vector<std::string> lines;
    for (const auto& event : diagnostics->events())
      lines.push_back(event.outcome + " " + event.capability + " " + event.method +
                      (event.detail ? " " + *event.detail : "") + (event.surfaceId ? " @" + *event.surfaceId : ""));
    return lines;
  }

  platform::ManualClock clock;
  std::shared_ptr<AppRuntimeGuardDiagnostics> diagnostics = std::make_shared<AppRuntimeGuardDiagnostics>(clock);
  RecordingHost host;
  std::shared_ptr<FakeReservedSurfaces> adapter;
};

std::string text(const std::optional<std::string>& value) { return value.value_or("<absent>"); }

struct PermissionCase {
  const char* capability;
  std::function<std::string(const AppRuntimeContext&)> call;
  std::string refusal;  // "denied capability method [detail]"
  std::string neutral;  // what the app gets when refused
};

std::vector<PermissionCase> permissionCases() {
  using control::AppAttentionMode;
  return {
      {"mascot.place",
       [](const auto& c) { return text(c.mascot.place(mascot::MascotPlacementPreference::center, true)); },
       "denied mascot.place mascot.place", "<absent>"},
      {"mascot.behavior",
       [](const auto& c) {
         return text(c.mascot.behaviorWithPayloadAndRoutingPolicy(
             {.family = mascot::MascotBehaviorFamily::working, .priority = 500}));
       },
       "denied mascot.behavior mascot.behavior working", "<absent>"},
      {"mascot.action", [](const auto& c) { return text(c.mascot.actionRequest({.name = "drinkWater"})); },
       "denied mascot.action mascot.action drinkWater", "<absent>"},
      {"surface.toast",
       [](const auto& c) {
         return c.notifications.showToastHandler({.title = "Drink", .durationSeconds = 5}) ? "toast" : "<absent>";
       },
       "denied surface.toast surface.toast Drink", "<absent>"},
      {"haptic.play",
       [](const auto& c) {
         return c.haptics.play(control::HapticFeedbackStyle::align, std::nullopt) ? "true" : "false";
       },
       "denied haptic.play haptics.play", "false"},
      {"control.attention",
       [](const auto& c) { return c.control.setAttention(AppAttentionMode::focused, 500, "why"), std::string("-"); },
       "denied control.attention control.attention why", "-"},
      {"control.attention", [](const auto& c) { return c.control.clearAttention(), std::string("-"); },
       "denied control.attention control.clear", "-"},
      {"surface.status", [](const auto& c) { return c.display.publish({.title = "Water"}), std::string("-"); },
       "denied surface.status surface.status Water", "-"},
      {"storage.local", [](const auto& c) { return text(c.storage.readData("k")); },
       "denied storage.local storage.read k", "<absent>"},
      {"storage.local", [](const auto& c) { return c.storage.writeData("k", "1") ? "true" : "false"; },
       "denied storage.local storage.write k", "false"},
      {"storage.local", [](const auto& c) { return c.storage.remove("k") ? "true" : "false"; },
       "denied storage.local storage.remove k", "false"},
      {"storage.local", [](const auto& c) { return std::to_string(c.storage.keys().size()); },
       "denied storage.local storage.keys", "0"},
      {"surface.panel",
       [](const auto& c) { return text(c.surfaces.performShow("card", {}, std::nullopt, std::nullopt)); },
       "denied surface.panel surface.show card @card", "<absent>"},
      {"surface.panel",
       [](const auto& c) { return text(c.surfaces.performSpawn("card", {}, std::nullopt, std::nullopt)); },
       "denied surface.panel surface.spawn card @card", "<absent>"},
      {"surface.panel", [](const auto& c) { return text(c.surfaces.performUpdate("card", {})); },
       "denied surface.panel surface.update card @card", "<absent>"},
      {"surface.panel", [](const auto& c) { return text(c.surfaces.performHide("card")); },
       "denied surface.panel surface.hide card @card", "<absent>"},
  };
}

TEST_F(AppRuntimeContextGuardTest, WithoutThePermissionARequestIsDeniedAndNeverReachesTheHost) {
  for (const auto& c : permissionCases()) {
    SCOPED_TRACE(c.refusal);
    std::vector<std::string> others;
    for (const auto& capability : kAllCapabilities)
      if (capability != c.capability) others.push_back(capability);
    // Payloads out of bounds are still recorded as denied: the permission comes first.
    diagnostics = std::make_shared<AppRuntimeGuardDiagnostics>(clock);
    host.calls.clear();
    EXPECT_EQ(c.call(wrap(others)), c.neutral);
    EXPECT_EQ(refusals(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(AppRuntimeContextGuardTest, WithThePermissionAValidRequestReachesTheHostUnchanged) {
  const auto context = wrap(kAllCapabilities);
  EXPECT_EQ(context.mascot.place(mascot::MascotPlacementPreference::center, false), "placement");
  EXPECT_EQ(context.mascot.behaviorWithPayloadAndRoutingPolicy(
                {.family = mascot::MascotBehaviorFamily::working, .priority = 100, .ttlSeconds = 0.05}),
            "behavior-id");
  EXPECT_EQ(context.mascot.actionRequest({.name = std::string(64, 'a'), .dedupeKey = std::string(64, 'k')}),
            "action-id");
  EXPECT_TRUE(
      context.notifications.showToastHandler({.title = "Drink", .body = std::string(240, 'b'), .durationSeconds = 2}));
  EXPECT_TRUE(context.haptics.play(control::HapticFeedbackStyle::confirm, std::nullopt));
  context.control.setAttention(control::AppAttentionMode::exclusive, 0, std::nullopt);
  context.display.publish({.title = std::string(48, 't'), .progress = 1});
  EXPECT_TRUE(context.storage.writeData("k", "\"v\""));
  EXPECT_EQ(context.storage.readData("k"), "\"v\"");
  EXPECT_EQ(context.surfaces.performShow("card", {}, 600, std::nullopt), "card");
  EXPECT_EQ(context.surfaces.performHide("gone"), "gone");
  EXPECT_TRUE(diagnostics->events().empty());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"place", "behavior", "action", "toast", "haptic", "setAttention",
                                                  "publish", "write k", "read k", "show card", "hide gone"}));
}

TEST_F(AppRuntimeContextGuardTest, PayloadsOutOfBoundsAreRefusedWithTheirDetail) {
  AppRuntimeContext context;
  const double inf = std::numeric_limits<double>::infinity();
  using mascot::MascotBehaviorFamily;
  struct Case {
    std::function<void()> call;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {[&] { context.mascot.behaviorWithPayloadAndRoutingPolicy({.priority = 100.5}); },
       "invalid_payload mascot.behavior mascot.behavior priority 100.5"},
      {[&] { context.mascot.behaviorWithPayloadAndRoutingPolicy({.priority = std::nan("")}); },
       "invalid_payload mascot.behavior mascot.behavior priority nan"},
      {[&] { context.mascot.behaviorWithPayloadAndRoutingPolicy({.ttlSeconds = 0.04}); },
       "invalid_payload mascot.behavior mascot.behavior ttl 0.04"},
      {[&] { context.mascot.behaviorWithPayloadAndRoutingPolicy({.ttlSeconds = inf}); },
       "invalid_payload mascot.behavior mascot.behavior ttl inf"},
      {[&] { context.mascot.behaviorWithPayloadAndRoutingPolicy({.dedupeKey = std::string(65, 'k')}); },
       "invalid_payload mascot.behavior mascot.behavior dedupe_key"},
      {[&] { context.mascot.behaviorWithPayloadAndRoutingPolicy({.dedupeKey = ""}); },
       "invalid_payload mascot.behavior mascot.behavior dedupe_key"},
      {[&] { context.mascot.actionRequest({.name = ""}); },
       "invalid_payload mascot.action mascot.action name length 0"},
      {[&] { context.mascot.actionRequest({.name = "wave", .priority = -1}); },
       "invalid_payload mascot.action mascot.action priority -1.0"},
      {[&] { context.mascot.actionRequest({.name = "wave", .dedupeKey = "__tovix.k"}); },
       "invalid_payload mascot.action mascot.action dedupe_key"},
      {[&] { context.mascot.clear(""); }, "invalid_payload mascot.behavior mascot.clear request_id"},
      {[&] { context.mascot.clear(std::string(129, 'r')); }, "invalid_payload mascot.behavior mascot.clear request_id"},
      {[&] { context.mascot.clearSpeech(""); }, "invalid_payload surface.speech surface.hide request_id"},
      {[&] { context.mascot.clearBehaviorByKey("", MascotBehaviorScope::app()); },
       "invalid_payload mascot.behavior mascot.clear dedupe_key"},
      {[&] { context.mascot.clearSpeechByKey("a b", MascotBehaviorScope::app()); },
       "invalid_payload surface.speech surface.hide dedupe_key"},
      {[&] { context.notifications.showToastHandler({.title = "Drink", .durationSeconds = 1.5}); },
       "invalid_payload surface.toast surface.toast title 5 body 0 ttl 1.5"},
      {[&] { context.notifications.showToastHandler({.title = "", .durationSeconds = 5}); },
       "invalid_payload surface.toast surface.toast title 0 body 0 ttl 5.0"},
      {[&] {
         context.notifications.showToastHandler({.title = "T", .body = std::string(241, 'b'), .durationSeconds = 15});
       },
       "invalid_payload surface.toast surface.toast title 1 body 241 ttl 15.0"},
      {[&] { context.control.setAttention(control::AppAttentionMode::focused, 101, std::nullopt); },
       "invalid_payload control.attention control.attention priority 101.0"},
      {[&] { context.display.publish({.title = std::string(49, 't')}); },
       "invalid_payload surface.status surface.status title 49 progress -1.0"},
      {[&] { context.display.publish({.title = "t", .progress = 1.5}); },
       "invalid_payload surface.status surface.status title 1 progress 1.5"},
      {[&] { context.display.publish({.title = "t", .subtitle = std::string(81, 's')}); },
       "invalid_payload surface.status surface.status title 1 progress -1.0"},
      {[&] { context.storage.readData("bad key"); }, "invalid_payload storage.local storage.read key"},
      {[&] { context.storage.remove(""); }, "invalid_payload storage.local storage.remove key"},
      {[&] { context.storage.writeData("bad key", "1"); }, "invalid_payload storage.local storage.write key bad key"},
      {[&] { context.storage.writeData("k", std::string(16385, ' ')); },
       "invalid_payload storage.local storage.write value 16385 bytes"},
      {[&] { context.storage.writeData("k", "{not json"); }, "invalid_payload storage.local storage.write value_shape"},
      {[&] { context.surfaces.performShow("card", {}, 0.5, std::nullopt); },
       "invalid_payload surface.panel surface.show request_bounds @card"},
      {[&] {
         context.surfaces.performSpawn("card", {{"s", std::string(1001, 'x')}}, std::nullopt, std::nullopt);
       },
       "invalid_payload surface.panel surface.spawn request_bounds @card"},
      {[&] { context.surfaces.performShow("card", {}, std::nullopt, "__tovix"); },
       "invalid_payload surface.panel surface.show request_bounds @card"},
      {[&] {
         context.surfaces.performUpdate("card", {{"s", std::string(1001, 'x')}});
       },
       "invalid_payload surface.panel surface.update props_bounds @card"},
      {[&] { context.surfaces.performShow("tovix.panel", {}, std::nullopt, std::nullopt); },
       "invalid_payload surface.panel surface.show unknown host surface tovix.panel @tovix.panel"},
      {[&] { context.surfaces.performUpdate("tovix.panel", {}); },
       "invalid_payload surface.panel surface.update unknown or inactive host surface tovix.panel @tovix.panel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    diagnostics = std::make_shared<AppRuntimeGuardDiagnostics>(clock);
    context = wrap(kAllCapabilities);
    host.calls.clear();
    c.call();
    EXPECT_EQ(refusals(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(AppRuntimeContextGuardTest, DirectSpeechIsAlwaysRefusedInFavourOfTheSpeechSurface) {
  const auto context = wrap(kAllCapabilities);
  EXPECT_EQ(context.mascot.speech({.text = "Hello"}), "");
  EXPECT_EQ(refusals(), std::vector<std::string>{
                            R"(invalid_payload surface.speech mascot.say removed: use surfaces.show("tovix.speech"))"});
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(AppRuntimeContextGuardTest, EitherMascotPermissionAdmitsATransactionButNotTheOtherDirectRequest) {
  const auto context = wrap({"mascot.action"});
  bool edited = false;
  context.mascot.transactMascotInputs([&](mascot::MascotInputTransaction&) { edited = true; });
  EXPECT_TRUE(edited);
  EXPECT_EQ(context.mascot.behaviorWithPayloadAndRoutingPolicy({.family = mascot::MascotBehaviorFamily::rest}),
            std::nullopt);

  const auto neither = wrap({"mascot.place"});
  edited = false;
  neither.mascot.transactMascotInputs([&](mascot::MascotInputTransaction&) { edited = true; });
  EXPECT_FALSE(edited);
  EXPECT_EQ(refusals(), (std::vector<std::string>{"denied mascot.behavior mascot.behavior rest",
                                                  "denied mascot.behavior mascot.transaction"}));
}

TEST_F(AppRuntimeContextGuardTest, ClearsNeedNoPermissionAndPassValidIds) {
  const auto context = wrap({});
  context.mascot.clear(std::string(128, 'r'));
  context.mascot.clearSpeech("r");
  context.mascot.clearBehaviorByKey(std::string(64, 'k'), MascotBehaviorScope::session("s"));
  context.mascot.clearSpeechByKey("k", MascotBehaviorScope::app());
  EXPECT_TRUE(diagnostics->events().empty());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"clear", "clearSpeech", "clearBehaviorByKey", "clearSpeechByKey"}));
}

TEST_F(AppRuntimeContextGuardTest, StorageQuotasCountWhatIsStoredLeavingOutTheOverwrittenValue) {
  const auto context = wrap({"storage.local"});
  for (int i = 0; i < 128; ++i) host.stored["k" + std::to_string(i)] = "1";
  EXPECT_FALSE(context.storage.writeData("k128", "1"));
  EXPECT_TRUE(context.storage.writeData("k5", "2"));

  host.stored.clear();
  const std::string value = "\"" + std::string(16382, 'x') + "\"";  // 16384 bytes
  for (int i = 0; i < 15; ++i) host.stored["big" + std::to_string(i)] = value;
  host.stored["small"] = "\"" + std::string(16381, 'x') + "\"";
  // 15 * 16384 + 16383 stored: one more byte fits, two do not.
  EXPECT_FALSE(context.storage.writeData("two", "12"));
  EXPECT_TRUE(context.storage.writeData("one", "1"));
  host.stored.erase("one");
  // Overwriting "small" frees its old bytes.
  EXPECT_TRUE(context.storage.writeData("small", value));
  EXPECT_EQ(refusals(), (std::vector<std::string>{"invalid_payload storage.local storage.write key quota",
                                                  "invalid_payload storage.local storage.write storage quota"}));
}

TEST_F(AppRuntimeContextGuardTest, ReservedSurfacesGoToTheAdapterWhateverThePanelPermission) {
  const auto context = wrap({});
  EXPECT_EQ(context.surfaces.performShow("tovix.speech", {}, std::nullopt, std::nullopt), "tovix.speech");
  EXPECT_EQ(context.surfaces.performSpawn("tovix.toast", {}, std::nullopt, std::nullopt), "tovix.toast#7");
  EXPECT_EQ(context.surfaces.performUpdate("tovix.toast#7", {}), "tovix.toast#7");
  EXPECT_EQ(context.surfaces.performHide("tovix.toast#7"), "tovix.toast#7");
  EXPECT_EQ(context.surfaces.performHide("tovix.status"), std::nullopt);
  // A host id without the permission gives absent without a record.
  EXPECT_EQ(context.surfaces.performHide("tovix.other"), std::nullopt);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reserved show tovix.speech", "reserved spawn tovix.toast",
                                                  "reserved update tovix.toast#7", "reserved dismiss tovix.toast#7",
                                                  "unknown hide tovix.status"}));
  EXPECT_TRUE(diagnostics->events().empty());

  // The adapter's own refusals are recorded for this app, without a surface id.
  adapter->refuseNext = true;
  EXPECT_EQ(context.surfaces.performShow("tovix.status", {}, std::nullopt, std::nullopt), std::nullopt);
  adapter->arguments.invalid("surface.status", "surface.show", std::nullopt);
  EXPECT_EQ(refusals(),
            (std::vector<std::string>{"denied tovix.status surface.show",
                                      "invalid_payload surface.status surface.show invalid reserved surface request"}));
  EXPECT_TRUE(adapter->arguments.hasCapability("surface.panel") == false);
}

TEST_F(AppRuntimeContextGuardTest, RepeatedClearsReachTheHostOnceUntilSomethingIsShownAgain) {
  const auto context = wrap({"surface.panel"});
  context.surfaces.performClear();
  context.surfaces.performClear();
  context.surfaces.performShow("card", {}, std::nullopt, std::nullopt);
  context.surfaces.performClear();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reserved clear", "clear surfaces", "show card", "reserved clear",
                                                  "clear surfaces"}));
}

TEST_F(AppRuntimeContextGuardTest, InteractionRequestsAreSubmittedOnlyWithThePermission) {
  platform::ManualLoop loop;
  for (const bool permitted : {false, true}) {
    host.calls.clear();
    const auto context = wrap(permitted ? std::vector<std::string>{"interaction.request"} : std::vector<std::string>{});
    platform::spawn(loop, context.interactions.request(control::InteractionSubmission{}));
    loop.runPending();
    EXPECT_EQ(host.calls, permitted ? std::vector<std::string>{"interaction"} : std::vector<std::string>{});
  }
  EXPECT_EQ(refusals(), std::vector<std::string>{"denied interaction.request interactions.request"});
}

TEST_F(AppRuntimeContextGuardTest, DiagnosticsKeepTheNewest200AndWriteTheTimelineWithoutTheDetail) {
  diagnostics::testing::RecordingTimeline timeline;
  const auto context = wrap({});
  for (int i = 0; i < 201; ++i) {
    clock.advance(1);
    context.storage.readData("k" + std::to_string(i));
  }
  ASSERT_EQ(diagnostics->events().size(), 200u);
  EXPECT_EQ(diagnostics->events().front().detail, "k1");
  EXPECT_EQ(diagnostics->events().back().at, clock.now());
  EXPECT_EQ(diagnostics->events().back().appId, "water");

  timeline.timeline().flush();
  const auto records = timeline.records("app.request.rejected");
  ASSERT_EQ(records.size(), 201u);
  const auto& record = records.back();
  EXPECT_EQ(record["source"], "app-runtime-guard");
  EXPECT_EQ(record["reason"], "denied");
  EXPECT_EQ(record["app_id"], "water");
  EXPECT_EQ(record["details"], (nlohmann::json{{"capability", "storage.local"}, {"method", "storage.read"}}));
  EXPECT_EQ(record.dump().find("k200"), std::string::npos);
}

TEST(AppRuntimeGuardEventTest, JsonLeavesOutAbsentDetailAndSurface) {
  const AppRuntimeGuardEvent event{
      .at = 12.5, .appId = "a", .capability = "c", .method = "m", .outcome = "denied", .surfaceId = "s"};
  const auto json = nlohmann::json(event.toJson());
  EXPECT_FALSE(json.contains("detail"));
  EXPECT_EQ(json["surfaceId"], "s");
  EXPECT_EQ(AppRuntimeGuardEvent::fromJson(json), event);
}

}  // namespace
}  // namespace tovix::apps
