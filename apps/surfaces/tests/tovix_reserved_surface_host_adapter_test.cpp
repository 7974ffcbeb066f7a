#include "apps/surfaces/tovix_reserved_surface_host_adapter.h"

#include <gtest/gtest.h>

#include "apps/model/app_runtime_context_guard.h"
#include "apps/surface_layout/tovix_surface_projection_scope.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using agents::AnyCodable;
using nlohmann::json;
using Props = AnyCodable::Map;

// What the host elements behind the reserved surfaces were asked to do, and
// which presentation was bound while they were asked.
struct HostElements {
  struct Toast {
    AppToastRequest request;
    platform::Uuid id;
  };

  std::vector<MascotSpeechContextRequest> speeches;
  std::vector<Toast> toasts;
  std::vector<control::AppDisplayRequest> displays;
  // "clearSpeech <key>", "dismissToast <index>", "clearDisplay", in order.
  std::vector<std::string> removals;
  std::vector<std::optional<TovixSurfaceLifecycleIdentity>> boundIdentities;
  bool refuseToasts = false;

  AppRuntimeContext context() {
    AppRuntimeContext context;
    context.mascot.speech = [this](const MascotSpeechContextRequest& request) {
      speeches.push_back(request);
      boundIdentities.push_back(TovixSurfaceProjectionScope::lifecycleIdentity());
      return std::string("speech-id");
    };
    context.mascot.clearSpeechByKey = [this](const std::string& key, const MascotBehaviorScope& scope) {
      removals.push_back("clearSpeech " + key + (scope == MascotBehaviorScope::app() ? " app" : " session"));
    };
    context.notifications.showToastHandler = [this](const AppToastRequest& request) -> std::optional<platform::Uuid> {
      boundIdentities.push_back(TovixSurfaceProjectionScope::lifecycleIdentity());
      if (refuseToasts) return std::nullopt;
      toasts.push_back({request, platform::Uuid::random()});
      return toasts.back().id;
    };
    context.notifications.dismissToastHandler = [this](const platform::Uuid& id) {
      for (std::size_t index = 0; index < toasts.size(); ++index) {
        if (toasts[index].id == id) removals.push_back("dismissToast " + std::to_string(index));
      }
    };
    context.display.publish = [this](const control::AppDisplayRequest& request) {
      displays.push_back(request);
      boundIdentities.push_back(TovixSurfaceProjectionScope::lifecycleIdentity());
    };
    context.display.clear = [this] { removals.push_back("clearDisplay"); };
    context.surfaces.performClear = [] {};
    return context;
  }
};

TovixAppManifest manifestGranting(std::vector<std::string> permissions) {
  TovixAppManifest manifest;
  for (auto& permission : permissions) manifest.permissions.push_back({std::move(permission)});
  return manifest;
}

// The reserved surfaces as an app reaches them: through its guarded context.
class TovixReservedSurfaceHostAdapterTest : public ::testing::Test {
 protected:
  TovixAppSurfaceContext surfacesGranting(std::vector<std::string> permissions) {
    return guard_.guarded(host_.context(), manifestGranting(std::move(permissions)), "break").surfaces;
  }

  std::vector<json> records() {
    timeline_.timeline().flush();
    std::vector<json> ours;
    for (auto record : timeline_.records()) {
      if (std::string(record["source"]).starts_with("host-surface-")) ours.push_back(std::move(record));
    }
    return ours;
  }
  // "event" or "event:reason" of the host-surface timeline records.
  std::vector<std::string> events() {
    std::vector<std::string> names;
    for (const auto& record : records()) {
      names.push_back(std::string(record["event"]) +
                      (record.contains("reason") ? ":" + std::string(record["reason"]) : ""));
    }
    return names;
  }

  diagnostics::testing::RecordingTimeline timeline_;
  platform::ManualLoop loop_{1'000.0};
  int nextId_ = 0;
  HostElements host_;
  std::shared_ptr<AppRuntimeGuardDiagnostics> diagnostics_ =
      std::make_shared<AppRuntimeGuardDiagnostics>(loop_.clock());
  AppRuntimeContextGuard guard_{diagnostics_, TovixReservedSurfaceHostAdapter::factory(loop_.clock(), loop_, [this] {
                                  return "ID-" + std::to_string(++nextId_);
                                })};
  TovixAppSurfaceContext surfaces_ = surfacesGranting({"surface.speech", "surface.toast", "surface.status"});
};

TEST_F(TovixReservedSurfaceHostAdapterTest, ASpeechTakesItsDefaultsAndExpires) {
  EXPECT_EQ(surfaces_.performShow("tovix.speech", {{"text", "Hi"}}, std::nullopt, std::nullopt), "tovix.speech");
  ASSERT_EQ(host_.speeches.size(), 1u);
  const auto& speech = host_.speeches[0];
  EXPECT_EQ(speech.text, "Hi");
  EXPECT_EQ(speech.priority, 50);
  EXPECT_EQ(speech.mode, mascot::MascotSpeechRequest::Mode::background);
  EXPECT_FALSE(speech.typing);
  EXPECT_EQ(speech.linkedBehavior, std::nullopt);
  EXPECT_EQ(speech.ttlSeconds, 6.0);
  EXPECT_EQ(speech.dedupeKey, "app:tovix.speech");
  EXPECT_EQ(host_.boundIdentities.at(0),
            (TovixSurfaceLifecycleIdentity{TovixSurfaceIdentity::slot("break", "tovix.speech"), "ID-1"}));
  EXPECT_EQ(TovixSurfaceProjectionScope::lifecycleIdentity(), std::nullopt) << "bound only while projecting";

  auto all = records();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["event"], "surface.request.accepted");
  EXPECT_EQ(all[0]["source"], "host-surface-control");
  EXPECT_EQ(all[0]["outcome"], "success");
  EXPECT_EQ(all[0]["app_id"], "break");
  EXPECT_EQ(all[0]["surface_id"], "tovix.speech");
  EXPECT_EQ(all[0]["surface_presentation_id"], "ID-1");
  EXPECT_EQ(all[0]["details"], (json{{"request_kind", "show"},
                                     {"renderer", "host"},
                                     {"component", "speech"},
                                     {"archetype", "notice"},
                                     {"requested_ttl_seconds", nullptr},
                                     {"resolved_ttl_seconds", 6.0}}));
  EXPECT_EQ(all[1]["event"], "surface.projected");
  EXPECT_EQ(all[1]["source"], "host-surface-renderer");
  EXPECT_EQ(all[1]["details"], (json{{"operation", "show"}, {"component", "speech"}}));

  loop_.advance(6);
  EXPECT_EQ(host_.removals, std::vector<std::string>{"clearSpeech tovix.speech app"});
  all = records();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[2]["event"], "surface.dismiss.requested");
  EXPECT_EQ(all[2]["reason"], "expired");
  EXPECT_FALSE(all[2].contains("outcome"));
  EXPECT_EQ(all[3]["event"], "surface.projection.cleared");
  EXPECT_EQ(all[3]["details"], (json{{"component", "speech"}}));
  EXPECT_EQ(all[4]["event"], "surface.closed");
  EXPECT_EQ(all[4]["surface_presentation_id"], "ID-1");
}

TEST_F(TovixReservedSurfaceHostAdapterTest, ASecondShowUpdatesTheSlotAndRestartsItsExpiry) {
  surfaces_.performShow("tovix.speech", {{"text", "One"}}, std::nullopt, std::nullopt);
  loop_.advance(4);
  surfaces_.performShow("tovix.speech", {{"text", "Two"}, {"behavior", "error"}, {"mode", "interrupt"},
                                         {"typing", true}, {"priority", 70}},
                        10.0, std::nullopt);
  EXPECT_EQ(events(), (std::vector<std::string>{"surface.request.accepted", "surface.projected",
                                                "surface.projected"}));
  EXPECT_EQ(records().back()["details"]["operation"], "update");
  const auto& speech = host_.speeches.at(1);
  EXPECT_EQ(speech.linkedBehavior, mascot::MascotBehaviorFamily::error);
  EXPECT_EQ(speech.mode, mascot::MascotSpeechRequest::Mode::interrupt);
  EXPECT_TRUE(speech.typing);
  EXPECT_EQ(speech.priority, 70);
  EXPECT_EQ(speech.dedupeKey, "app:tovix.speech");

  loop_.advance(9);
  EXPECT_TRUE(host_.removals.empty()) << "the first expiry was cancelled";
  loop_.advance(1);
  EXPECT_EQ(host_.removals, std::vector<std::string>{"clearSpeech tovix.speech app"});

  surfaces_.performShow("tovix.speech", {{"text", "Three"}, {"behavior", "interact"}}, std::nullopt, std::nullopt);
  EXPECT_EQ(host_.speeches.back().linkedBehavior, std::nullopt) << "interact names no behaviour family";
}

TEST_F(TovixReservedSurfaceHostAdapterTest, RefusedRequestsAreReportedAsInvalidOrDenied) {
  struct Case {
    const char* name;
    std::vector<std::string> permissions;
    std::function<std::optional<std::string>(TovixAppSurfaceContext&)> call;
    const char* outcome;
    const char* capability;
    const char* method;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {"speech ttl 31",
       {"surface.speech"},
       [](auto& s) {
         return s.performShow("tovix.speech", {{"text", "Hi"}}, 31.0, std::nullopt);
       },
       "invalid_payload",
       "surface.speech",
       "surface.show",
       "ttl 31.0"},
      {"toast shown",
       {"surface.toast"},
       [](auto& s) {
         return s.performShow("tovix.toast", {{"title", "Hi"}}, std::nullopt, std::nullopt);
       },
       "invalid_payload",
       "surface.toast",
       "surface.show",
       "tovix.toast requires spawn"},
      {"status with priority",
       {"surface.status"},
       [](auto& s) {
         return s.performShow("tovix.status", {{"title", "T"}, {"priority", 1}}, std::nullopt, std::nullopt);
       },
       "invalid_payload",
       "surface.status",
       "surface.show",
       "unknown prop priority"},
      {"speech not granted",
       {"surface.panel"},
       [](auto& s) {
         return s.performShow("tovix.speech", {{"text", "Hi"}}, std::nullopt, std::nullopt);
       },
       "denied",
       "surface.speech",
       "surface.show",
       "tovix.speech"},
      {"not granted and malformed",
       {},
       [](auto& s) { return s.performShow("tovix.speech", {}, std::nullopt, std::nullopt); },
       "invalid_payload",
       "surface.speech",
       "surface.show",
       "missing prop text"},
      {"toast not granted",
       {"surface.speech"},
       [](auto& s) {
         return s.performSpawn("tovix.toast", {{"title", "Hi"}}, std::nullopt, std::nullopt);
       },
       "denied",
       "surface.toast",
       "surface.spawn",
       "tovix.toast"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto surfaces = surfacesGranting(test.permissions);
    EXPECT_EQ(test.call(surfaces), std::nullopt);
    const auto& refusal = diagnostics_->events().back();
    EXPECT_EQ(refusal.appId, "break");
    EXPECT_EQ(refusal.outcome, test.outcome);
    EXPECT_EQ(refusal.capability, test.capability);
    EXPECT_EQ(refusal.method, test.method);
    EXPECT_EQ(refusal.detail, test.detail);
    EXPECT_EQ(refusal.surfaceId, std::nullopt);
  }
  EXPECT_EQ(diagnostics_->events().size(), cases.size());
  EXPECT_TRUE(records().empty()) << "a refused request writes no record of the host surfaces";
  EXPECT_TRUE(host_.speeches.empty() && host_.toasts.empty() && host_.displays.empty());
}

TEST_F(TovixReservedSurfaceHostAdapterTest, ToastsAreSpawnedExpiredAndDisplacedByTheirDedupeKey) {
  const auto first = surfaces_.performSpawn("tovix.toast", {{"title", "One"}}, std::nullopt, std::nullopt);
  loop_.advance(1);
  const auto second = surfaces_.performSpawn("tovix.toast", {{"title", "Two"}, {"body", "B"}}, std::nullopt, "k");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(host_.toasts.at(0).request.durationSeconds, 5.0);
  EXPECT_EQ(host_.toasts.at(1).request.body, "B");
  EXPECT_EQ(host_.toasts.at(1).request.dedupeKey, "k");
  EXPECT_EQ(host_.toasts.at(1).request.category, control::NotificationCategory::system);
  EXPECT_EQ(records().at(0)["details"]["request_kind"], "spawn");
  EXPECT_EQ(records().at(0)["surface_instance_id"], *first);

  loop_.advance(4);
  EXPECT_EQ(host_.removals, std::vector<std::string>{"dismissToast 0"});
  surfaces_.performSpawn("tovix.toast", {{"title", "Three"}}, std::nullopt, "k");
  EXPECT_EQ(host_.removals, (std::vector<std::string>{"dismissToast 0", "dismissToast 1"}));
  const auto all = events();
  const std::vector<std::string> tail(all.end() - 5, all.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"surface.dismiss.requested:replaced", "surface.projection.cleared",
                                            "surface.closed", "surface.request.accepted", "surface.projected"}));
  loop_.advance(5);
  EXPECT_EQ(host_.removals.back(), "dismissToast 2");
  EXPECT_EQ(loop_.activeTimers(), 0u) << "the displaced toast's expiry was cancelled";
}

TEST_F(TovixReservedSurfaceHostAdapterTest, AnUpdateKeepsTheExpiryOfTheSpawn) {
  const auto toast = *surfaces_.performSpawn("tovix.toast", {{"title", "One"}}, 5.0, std::nullopt);
  loop_.advance(2);
  EXPECT_EQ(surfaces_.performUpdate(toast, {{"title", "Two"}}), toast);
  EXPECT_DOUBLE_EQ(host_.toasts.at(1).request.durationSeconds, 3.0);
  EXPECT_EQ(host_.removals, std::vector<std::string>{"dismissToast 0"});
  EXPECT_EQ(records().back()["details"], (json{{"operation", "update"}, {"component", "toast"}}));

  // Past the expiry instant, before its timer ran.
  loop_.clock().advance(3.5);
  surfaces_.performUpdate(toast, {{"title", "Three"}});
  EXPECT_DOUBLE_EQ(host_.toasts.at(2).request.durationSeconds, 0.01);
  loop_.runPending();
  loop_.advance(0);
  EXPECT_EQ(host_.removals.back(), "dismissToast 2");
  EXPECT_EQ(events().at(events().size() - 3), "surface.dismiss.requested:expired");

  // "tovix.toast" itself names no toast.
  EXPECT_EQ(surfaces_.performUpdate("tovix.toast", {{"title", "T"}}), std::nullopt);
  EXPECT_EQ(surfaces_.performHide("tovix.toast"), std::nullopt);
  const auto all = records();
  const std::vector<json> rejected(all.end() - 2, all.end());
  for (const auto& [record, kind, target] : {std::tuple{rejected[0], "update", std::string("tovix.toast")},
                                             std::tuple{rejected[1], "hide", std::string("tovix.toast")}}) {
    EXPECT_EQ(record["event"], "surface.request.rejected");
    EXPECT_EQ(record["level"], "detail");
    EXPECT_EQ(record["outcome"], "rejected");
    EXPECT_EQ(record["reason"], "inactive_target");
    EXPECT_EQ(record["surface_id"], target);
    EXPECT_FALSE(record.contains("surface_presentation_id"));
    EXPECT_EQ(record["details"], (json{{"request_kind", kind}}));
  }
}

TEST_F(TovixReservedSurfaceHostAdapterTest, AStatusStaysUntilHidden) {
  EXPECT_EQ(surfaces_.performShow("tovix.status", {{"title", "Focus"}, {"progress", 0.5}, {"value", "12:00"}},
                                  std::nullopt, std::nullopt),
            "tovix.status");
  ASSERT_EQ(host_.displays.size(), 1u);
  EXPECT_EQ(host_.displays[0].title, "Focus");
  EXPECT_EQ(host_.displays[0].progress, 0.5);
  EXPECT_EQ(host_.displays[0].value, "12:00");
  EXPECT_EQ(host_.displays[0].priority, 50);
  EXPECT_EQ(host_.displays[0].updatedAt, 1'000.0);
  EXPECT_EQ(host_.boundIdentities.at(0)->presentationId, "ID-1");
  loop_.advance(3'600);
  EXPECT_TRUE(host_.removals.empty());

  EXPECT_EQ(surfaces_.performHide("tovix.status"), "tovix.status");
  EXPECT_EQ(host_.removals, std::vector<std::string>{"clearDisplay"});
  EXPECT_EQ(events().at(2), "surface.dismiss.requested:app_request");
  EXPECT_EQ(surfaces_.performHide("tovix.status"), std::nullopt);
  EXPECT_EQ(records().back()["details"]["request_kind"], "hide");
}

TEST_F(TovixReservedSurfaceHostAdapterTest, AFailedProjectionUnmountsTheRequest) {
  host_.refuseToasts = true;
  EXPECT_EQ(surfaces_.performSpawn("tovix.toast", {{"title", "T"}}, std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(events(), (std::vector<std::string>{"surface.request.accepted", "surface.failed:projection_failed",
                                                "surface.dismiss.requested:content_failure"}));
  EXPECT_EQ(records().at(1)["outcome"], "failure");
  EXPECT_EQ(records().at(1)["details"], (json{{"component", "toast"}}));

  host_.refuseToasts = false;
  const auto toast = *surfaces_.performSpawn("tovix.toast", {{"title", "T"}}, std::nullopt, std::nullopt);
  host_.refuseToasts = true;
  EXPECT_EQ(surfaces_.performUpdate(toast, {{"title", "U"}}), std::nullopt);
  EXPECT_EQ(events().back(), "surface.failed:projection_failed");
  EXPECT_TRUE(host_.removals.empty()) << "the toast keeps its earlier projection";
  loop_.advance(5);
  EXPECT_EQ(host_.removals, std::vector<std::string>{"dismissToast 0"});
}

TEST_F(TovixReservedSurfaceHostAdapterTest, ClearUnmountsEveryReservedSurfaceOfTheApp) {
  surfaces_.performShow("tovix.speech", {{"text", "Hi"}}, std::nullopt, std::nullopt);
  surfaces_.performShow("tovix.status", {{"title", "S"}}, std::nullopt, std::nullopt);
  surfaces_.performSpawn("tovix.toast", {{"title", "A"}}, std::nullopt, std::nullopt);
  surfaces_.performSpawn("tovix.toast", {{"title", "B"}}, std::nullopt, std::nullopt);
  const auto before = records().size();
  surfaces_.performClear();

  const auto all = events();
  const std::vector<std::string> cleared(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  ASSERT_EQ(cleared.size(), 12u);
  for (std::size_t index = 0; index < cleared.size(); index += 3) {
    EXPECT_EQ(cleared[index], "surface.dismiss.requested:app_stopped");
    EXPECT_EQ(cleared[index + 1], "surface.projection.cleared");
    EXPECT_EQ(cleared[index + 2], "surface.closed");
  }
  auto removals = host_.removals;
  std::sort(removals.begin(), removals.end());
  EXPECT_EQ(removals, (std::vector<std::string>{"clearDisplay", "clearSpeech tovix.speech app", "dismissToast 0",
                                                "dismissToast 1"}));
  EXPECT_EQ(loop_.activeTimers(), 0u);
  loop_.advance(10);
  EXPECT_EQ(records().size(), before + 12);
}

TEST_F(TovixReservedSurfaceHostAdapterTest, ExpiryNeverOutlivesTheAdapter) {
  surfaces_.performShow("tovix.speech", {{"text", "Hi"}}, std::nullopt, std::nullopt);
  surfaces_ = {};
  EXPECT_EQ(loop_.activeTimers(), 0u);
  loop_.advance(10);
  EXPECT_TRUE(host_.removals.empty());
}

}  // namespace
}  // namespace tovix::apps
