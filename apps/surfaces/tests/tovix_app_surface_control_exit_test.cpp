#include <gtest/gtest.h>

#include "apps/surfaces/testing/recording_surface_presenter.h"
#include "apps/surfaces/tovix_app_surface_control.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using Identity = TovixSurfaceIdentity;
using Reason = TovixSurfaceDismissReason;
using nlohmann::json;

class TovixAppSurfaceControlExitTest : public ::testing::Test {
 protected:
  TovixAppSurfaceControlExitTest() {
    surfaces_.performShow("prompt", {}, std::nullopt, std::nullopt);
    deliver_ = [this](const Identity& identity, const std::string& actionId) {
      delivered_.push_back(identity.storageKey() + " " + actionId);
      return deliveryAnswer_;
    };
  }

  void ownExit(const Identity& identity, TovixSurfaceExitDecision decision) {
    presenter_->keyboard.exitOwner = TovixSurfaceKeyboardSnapshot{
        .identity = identity,
        .keyboardPolicy = TovixSurfaceKeyboardPolicy::focusable,
        .shortcutScope = TovixSurfaceShortcutScope::attention,
        .exitDecision = std::move(decision),
        .updatedAt = 1'234.5,
        .sequence = 7,
        .attentionMode = TovixAppSurfaceAttentionMode::exclusive,
        .priority = 60,
    };
  }

  std::vector<std::string> names() {
    timeline_.timeline().flush();
    std::vector<std::string> events;
    for (const auto& record : timeline_.records()) {
      const std::string name = record["event"];
      if (name.starts_with("command.") || name.starts_with("surface.dismiss")) events.push_back(name);
    }
    return events;
  }

  diagnostics::testing::RecordingTimeline timeline_;
  platform::ManualLoop loop_;
  std::shared_ptr<testing::RecordingSurfacePresenter> presenter_ =
      std::make_shared<testing::RecordingSurfacePresenter>();
  std::shared_ptr<TovixAppSurfaceControl> control_ = TovixAppSurfaceControl::create(
      std::make_unique<TovixSurfaceRequestStore>(loop_.clock(), [] { return std::string("P"); }), presenter_, loop_);
  TovixAppSurfaceContext surfaces_ = control_->context(
      "break", TovixAppSurfaceSource{.appId = "break", .appName = "Break", .declarations = {{"prompt", {}}}});
  TovixAppSurfaceControl::DeliverAction deliver_;
  std::vector<std::string> delivered_;
  bool deliveryAnswer_ = true;
};

TEST_F(TovixAppSurfaceControlExitTest, OnlyEscapeOnTheExitOwnerIsServed) {
  EXPECT_FALSE(control_->requestExit("break:prompt", Reason::escape, deliver_)) << "no exit owner";
  ownExit(Identity::slot("break", "prompt"), TovixSurfaceExitDecision::close());
  for (const auto reason : {Reason::appRequest, Reason::surfaceClose, Reason::expired, Reason::replaced,
                            Reason::appCleared, Reason::presentationFailed}) {
    EXPECT_FALSE(control_->requestExit("break:prompt", reason, deliver_)) << rawValue(reason);
  }
  EXPECT_FALSE(control_->requestExit("break:other", Reason::escape, deliver_)) << "not the owner's key";
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(control_->store().mountedSurfaces().size(), 1u);
}

TEST_F(TovixAppSurfaceControlExitTest, CloseUnmountsTheOwnerWithTheWordEscape) {
  ownExit(Identity::slot("break", "prompt"), TovixSurfaceExitDecision::close());
  EXPECT_TRUE(control_->requestExit("break:prompt", Reason::escape, deliver_));
  EXPECT_EQ(names(), (std::vector<std::string>{"command.received", "command.routed", "surface.dismiss.requested",
                                               "command.handled"}));
  timeline_.timeline().flush();
  const auto routed = timeline_.records("command.routed").at(0);
  EXPECT_EQ(routed["surface_presentation_id"], "P");
  EXPECT_EQ(routed["details"], (json{{"command", "exit"},
                                     {"route_surface", "break:prompt"},
                                     {"shortcut_scope", "attention"},
                                     {"exit_behavior", "close"}}));
  EXPECT_EQ(timeline_.records("surface.dismiss.requested").at(0)["reason"], "escape");
  EXPECT_TRUE(control_->store().mountedSurfaces().empty());

  // Nothing mounted and nothing presented: the close is not handled, and the
  // route has no presentation.
  EXPECT_FALSE(control_->requestExit("break:prompt", Reason::escape, deliver_));
  EXPECT_EQ(names().back(), "command.unhandled");
  EXPECT_FALSE(timeline_.records("command.routed").at(1).contains("app_id"));
}

TEST_F(TovixAppSurfaceControlExitTest, AnActionDecisionDeliversTheActionAndAnswersItsDelivery) {
  ownExit(Identity::slot("break", "prompt"), TovixSurfaceExitDecision::action("snooze"));
  EXPECT_TRUE(control_->requestExit("break:prompt", Reason::escape, deliver_));
  deliveryAnswer_ = false;
  EXPECT_FALSE(control_->requestExit("break:prompt", Reason::escape, deliver_));
  EXPECT_EQ(delivered_, (std::vector<std::string>{"break:prompt snooze", "break:prompt snooze"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"command.received", "command.routed", "command.handled",
                                               "command.received", "command.routed", "command.unhandled"}));
  EXPECT_EQ(control_->store().mountedSurfaces().size(), 1u) << "an action leaves the surface mounted";
  timeline_.timeline().flush();
  EXPECT_EQ(timeline_.records("command.routed").at(0)["details"]["exit_behavior"], "action:snooze");
}

TEST_F(TovixAppSurfaceControlExitTest, PassThroughIsNeverHandled) {
  ownExit(Identity::slot("break", "prompt"), TovixSurfaceExitDecision::passThrough());
  EXPECT_FALSE(control_->requestExit("break:prompt", Reason::escape, deliver_));
  EXPECT_EQ(names().back(), "command.unhandled");
  EXPECT_TRUE(delivered_.empty());
  EXPECT_EQ(control_->store().mountedSurfaces().size(), 1u);
}

}  // namespace
}  // namespace tovix::apps
