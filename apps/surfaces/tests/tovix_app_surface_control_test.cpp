#include "apps/surfaces/tovix_app_surface_control.h"

#include <gtest/gtest.h>

#include "apps/surfaces/testing/recording_surface_presenter.h"
#include "apps/surfaces/tovix_app_noop_surface_presenter.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using Identity = TovixSurfaceIdentity;
using Reason = TovixSurfaceDismissReason;
using nlohmann::json;

TovixAppSurfaceSource breakSource() {
  return {.appId = "break",
          .appName = "Break",
          .declarations = {{"prompt", TovixAppSurfaceDeclaration{}}, {"card", TovixAppSurfaceDeclaration{}}}};
}

class TovixAppSurfaceControlTest : public ::testing::Test {
 protected:
  TovixAppSurfaceControlTest() {
    control_->onMountedSurfacesChanged = [this](const std::set<std::string>& appIds) {
      notifications_.push_back(appIds);
      presenter_->calls.push_back("notify");
    };
  }

  std::vector<json> records(const std::string& name) {
    timeline_.timeline().flush();
    return timeline_.records(name);
  }
  // The "reason" of each record of the event, in order.
  std::vector<std::string> reasons(const std::string& name) {
    std::vector<std::string> words;
    for (const auto& record : records(name)) words.push_back(record.value("reason", ""));
    return words;
  }

  diagnostics::testing::RecordingTimeline timeline_;
  platform::ManualLoop loop_{1'000.0};
  int nextId_ = 0;
  std::shared_ptr<testing::RecordingSurfacePresenter> presenter_ =
      std::make_shared<testing::RecordingSurfacePresenter>();
  std::shared_ptr<TovixAppSurfaceControl> control_ = TovixAppSurfaceControl::create(
      std::make_unique<TovixSurfaceRequestStore>(loop_.clock(), [this] { return "ID-" + std::to_string(++nextId_); }),
      presenter_, loop_);
  TovixAppSurfaceContext surfaces_ = control_->context("break", breakSource());
  std::vector<std::set<std::string>> notifications_;
};

TEST_F(TovixAppSurfaceControlTest, RefusedRequestsAnswerNoneWithTheirReason) {
  struct Case {
    const char* name;
    std::function<std::optional<std::string>(TovixAppSurfaceContext&)> call;
    const char* requestKind;
    const char* reason;
    const char* surfaceId;
  };
  const std::vector<Case> cases = {
      {"undeclared show", [](auto& c) { return c.performShow("nope", {}, std::nullopt, std::nullopt); }, "show",
       "undeclared_surface", "nope"},
      {"undeclared spawn", [](auto& c) { return c.performSpawn("nope", {}, std::nullopt, std::nullopt); }, "spawn",
       "undeclared_surface", "nope"},
      {"update unknown", [](auto& c) { return c.performUpdate("ghost", {}); }, "update", "unknown_target", "ghost"},
      {"hide unknown", [](auto& c) { return c.performHide("ghost"); }, "hide", "unknown_target", "ghost"},
      {"update not shown", [](auto& c) { return c.performUpdate("prompt", {}); }, "update", "inactive_target",
       "prompt"},
      {"hide not shown", [](auto& c) { return c.performHide("prompt"); }, "hide", "inactive_target", "prompt"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto before = records("surface.request.rejected").size();
    EXPECT_EQ(test.call(surfaces_), std::nullopt);
    const auto rejected = records("surface.request.rejected");
    ASSERT_EQ(rejected.size(), before + 1);
    const auto& record = rejected.back();
    EXPECT_EQ(record["source"], "surface-control");
    EXPECT_EQ(record["level"], "detail");
    EXPECT_EQ(record["outcome"], "rejected");
    EXPECT_EQ(record["reason"], test.reason);
    EXPECT_EQ(record["app_id"], "break");
    EXPECT_EQ(record["surface_id"], test.surfaceId);
    EXPECT_EQ(record["details"], (json{{"request_kind", test.requestKind}}));
  }
  EXPECT_TRUE(control_->store().mountedSurfaces().empty());
  EXPECT_TRUE(notifications_.empty());

  // An app without native surfaces can show nothing and address nothing.
  auto bare = control_->context("water", std::nullopt);
  EXPECT_EQ(bare.performShow("prompt", {}, std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(bare.performSpawn("prompt", {}, std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(bare.performHide("prompt"), std::nullopt);
  EXPECT_EQ(reasons("surface.request.rejected").back(), "unknown_target");
  EXPECT_EQ(reasons("surface.request.rejected").at(cases.size()), "surface_source_missing");
}

TEST_F(TovixAppSurfaceControlTest, ShowPresentsASlotAndUpdatesItInPlace) {
  EXPECT_EQ(surfaces_.performShow("prompt", {{"title", "Stretch"}}, std::nullopt, std::nullopt), "prompt");
  EXPECT_EQ(surfaces_.performShow("prompt", {{"title", "Again"}}, std::nullopt, std::nullopt), "prompt");
  EXPECT_EQ(presenter_->calls,
            (std::vector<std::string>{"show break:prompt ID-1", "notify", "show break:prompt ID-1"}))
      << "a repeated show keeps its presentation and sends no notification";
  EXPECT_EQ(notifications_, (std::vector<std::set<std::string>>{{"break"}}));

  EXPECT_EQ(surfaces_.performUpdate("prompt", {{"title", "New"}}), "prompt");
  EXPECT_EQ(presenter_->calls.back(), "update break:prompt");
  EXPECT_EQ(presenter_->lastProps.at("title").stringValue(), "New");

  EXPECT_EQ(surfaces_.performHide("prompt"), "prompt");
  EXPECT_EQ(presenter_->calls.back(), "notify");
  EXPECT_EQ(notifications_.back(), std::set<std::string>{});
  const auto dismissed = records("surface.dismiss.requested");
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_EQ(dismissed[0]["source"], "surface-control");
  EXPECT_EQ(dismissed[0]["level"], "core");
  EXPECT_FALSE(dismissed[0].contains("outcome"));
  EXPECT_EQ(dismissed[0]["reason"], "app_request");
  EXPECT_EQ(dismissed[0]["surface_presentation_id"], "ID-1");
  EXPECT_FALSE(dismissed[0].contains("surface_instance_id"));
}

TEST_F(TovixAppSurfaceControlTest, SpawnedInstancesAreAddressedByTheirIds) {
  const auto first = surfaces_.performSpawn("card", {}, std::nullopt, std::nullopt);
  const auto second = surfaces_.performSpawn("card", {}, std::nullopt, std::nullopt);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(notifications_.size(), 2u) << "every spawn notifies";

  EXPECT_EQ(surfaces_.performUpdate(*first, {}), *first);
  EXPECT_EQ(surfaces_.performHide(*second), *second);
  EXPECT_EQ(presenter_->calls.back(), "notify");
  const auto dismissed = records("surface.dismiss.requested");
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_EQ(dismissed[0]["surface_instance_id"], *second);

  // A target that is both a declared surface id and an instance id is the slot.
  auto odd = control_->context("odd", TovixAppSurfaceSource{.appId = "odd", .appName = "Odd", .declarations = {}});
  auto declaringTheId = control_->context(
      "odd", TovixAppSurfaceSource{.appId = "odd", .appName = "Odd", .declarations = {{"ID-9", {}}, {"x", {}}}});
  nextId_ = 8;
  EXPECT_EQ(declaringTheId.performSpawn("x", {}, std::nullopt, std::nullopt), "ID-9");
  EXPECT_EQ(declaringTheId.performHide("ID-9"), std::nullopt) << "the slot ID-9 is not shown";
  EXPECT_EQ(reasons("surface.request.rejected").back(), "inactive_target");
  EXPECT_EQ(odd.performHide("ID-9"), "ID-9") << "without the declaration the instance is found";
}

TEST_F(TovixAppSurfaceControlTest, TimeToLiveExpiresASurfaceUnlessAShowWithoutOneFollows) {
  surfaces_.performShow("prompt", {}, 5.0, std::nullopt);
  surfaces_.performSpawn("card", {}, 3.0, std::nullopt);
  loop_.advance(3);
  EXPECT_EQ(reasons("surface.dismiss.requested"), std::vector<std::string>{"expired"});
  EXPECT_EQ(presenter_->presented, std::set<std::string>{"break:prompt"});

  surfaces_.performShow("prompt", {}, std::nullopt, std::nullopt);
  loop_.advance(600);
  EXPECT_EQ(records("surface.dismiss.requested").size(), 1u) << "the repeated show without a time to live keeps it";
  EXPECT_EQ(loop_.activeTimers(), 0u);

  // An update leaves the countdown running from the show.
  surfaces_.performShow("card", {}, 10.0, std::nullopt);
  loop_.advance(6);
  surfaces_.performUpdate("card", {{"a", 1}});
  loop_.advance(4);
  EXPECT_EQ(reasons("surface.dismiss.requested"), (std::vector<std::string>{"expired", "expired"}));
  EXPECT_EQ(presenter_->calls.back(), "notify");
  EXPECT_EQ(notifications_.back(), std::set<std::string>{"break"});
}

TEST_F(TovixAppSurfaceControlTest, APresenterFailureRefusesAndUnmountsTheRequest) {
  presenter_->failShows = true;
  EXPECT_EQ(surfaces_.performShow("prompt", {}, 5.0, std::nullopt), std::nullopt);
  const auto rejected = records("surface.request.rejected");
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0]["reason"], "presentation_failed");
  EXPECT_EQ(rejected[0]["details"]["request_kind"], "show");
  EXPECT_EQ(rejected[0]["surface_presentation_id"], "ID-1");
  EXPECT_EQ(reasons("surface.dismiss.requested"), std::vector<std::string>{"content_failure"});
  EXPECT_TRUE(control_->store().mountedSurfaces().empty());
  EXPECT_EQ(loop_.activeTimers(), 0u);

  EXPECT_EQ(surfaces_.performSpawn("card", {}, std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(records("surface.request.rejected").back()["surface_instance_id"], "ID-2");

  presenter_->failShows = false;
  presenter_->failUpdates = true;
  surfaces_.performShow("prompt", {}, std::nullopt, std::nullopt);
  EXPECT_EQ(surfaces_.performUpdate("prompt", {}), std::nullopt);
  EXPECT_EQ(reasons("surface.request.rejected").back(), "presentation_failed");
  EXPECT_EQ(records("surface.request.rejected").back()["details"]["request_kind"], "update");
  EXPECT_TRUE(control_->store().mountedSurfaces().empty());
}

TEST_F(TovixAppSurfaceControlTest, ADedupeKeyUnmountsTheDisplacedBeforePresenting) {
  surfaces_.performSpawn("card", {}, 5.0, "k");
  presenter_->calls.clear();
  notifications_.clear();

  EXPECT_EQ(surfaces_.performShow("prompt", {}, std::nullopt, "k"), "prompt");
  EXPECT_EQ(presenter_->calls,
            (std::vector<std::string>{"hide break:card:ID-1", "show break:prompt ID-3", "notify"}));
  EXPECT_EQ(notifications_.size(), 1u);
  EXPECT_EQ(reasons("surface.dismiss.requested"), std::vector<std::string>{"replaced"});
  loop_.advance(10);
  EXPECT_EQ(records("surface.dismiss.requested").size(), 1u) << "a displaced request's expiry is cancelled";
}

TEST_F(TovixAppSurfaceControlTest, ClearUnmountsEverySurfaceOfTheAppAndAlwaysClearsThePresenter) {
  surfaces_.performClear();
  EXPECT_EQ(presenter_->calls, std::vector<std::string>{"clear break"});
  EXPECT_TRUE(notifications_.empty());

  surfaces_.performShow("prompt", {}, 5.0, std::nullopt);
  surfaces_.performSpawn("card", {}, std::nullopt, std::nullopt);
  control_->context("water", TovixAppSurfaceSource{"water", "Water", {{"x", {}}}})
      .performShow("x", {}, std::nullopt, std::nullopt);
  surfaces_.performClear();
  EXPECT_EQ(reasons("surface.dismiss.requested"), (std::vector<std::string>{"app_stopped", "app_stopped"}));
  EXPECT_EQ(notifications_.back(), std::set<std::string>{"water"});
  EXPECT_EQ(loop_.activeTimers(), 0u);
}

TEST_F(TovixAppSurfaceControlTest, ThePresentersDismissRequestsAndAGoneControlAreHonoured) {
  surfaces_.performShow("prompt", {}, std::nullopt, std::nullopt);
  presenter_->onDismissRequested(Identity::slot("break", "prompt"), Reason::surfaceClose);
  EXPECT_EQ(reasons("surface.dismiss.requested"), std::vector<std::string>{"close_button"});
  EXPECT_TRUE(control_->store().mountedSurfaces().empty());

  control_.reset();
  const auto recordsBefore = records("surface.request.rejected").size();
  EXPECT_EQ(surfaces_.performShow("prompt", {}, std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(surfaces_.performSpawn("nope", {}, std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(surfaces_.performUpdate("prompt", {}), std::nullopt);
  EXPECT_EQ(surfaces_.performHide("prompt"), std::nullopt);
  surfaces_.performClear();
  presenter_->onDismissRequested(Identity::slot("break", "prompt"), Reason::surfaceClose);
  EXPECT_EQ(records("surface.request.rejected").size(), recordsBefore);
}

TEST(TovixAppNoopSurfacePresenterTest, AnswersTheStorageKeyOfWhatItIsAskedFor) {
  TovixAppNoopSurfacePresenter presenter;
  const TovixAppSurfaceSource source{.appId = "a", .appName = "A", .declarations = {}};
  EXPECT_EQ(presenter.show(source, "s", std::nullopt, "P", {}), "a:s");
  EXPECT_EQ(presenter.update("a", "s", "i", {}), "a:s:i");
  EXPECT_EQ(presenter.hide("a", "s", std::nullopt), "a:s");
  EXPECT_EQ(presenter.keyboardState().exitOwner, std::nullopt);
}

}  // namespace
}  // namespace tovix::apps
