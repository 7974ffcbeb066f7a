#include "apps/model/tovix_system_app.h"

#include <gtest/gtest.h>

namespace tovix::apps {
namespace {

class ManifestOnlyApp final : public TovixSystemApp {
 public:
  explicit ManifestOnlyApp(TovixAppManifest manifest) : manifest_(std::move(manifest)) {}
  std::string id() const override { return manifest_.id; }
  control::AgentDisplayInfo displayInfo() const override { return {}; }
  const TovixAppManifest& manifest() const override { return manifest_; }
  void start(const AppRuntimeContext&) override {}
  void stop() override {}

 private:
  TovixAppManifest manifest_;
};

TEST(TovixSystemAppTest, BackgroundWorkIsAnyTimerSubscriptionOrConnection) {
  TovixAppManifest quiet{.id = "quiet"};
  auto timed = quiet;
  timed.timers["tick"] = {.everyMinutes = 5};
  auto subscribed = quiet;
  subscribed.subscriptions.push_back({.kind = TovixAppSubscription::Kind::connectorEvent, .target = "codex-hooks"});
  auto connected = quiet;
  connected.connections.push_back({.id = "claude", .provider = "claude-code"});

  EXPECT_FALSE(hasBackgroundWork(ManifestOnlyApp(quiet)));
  for (const auto& manifest : {timed, subscribed, connected}) EXPECT_TRUE(hasBackgroundWork(ManifestOnlyApp(manifest)));
}

TEST(TovixSystemAppTest, TheDefaultsAskForNothing) {
  const ManifestOnlyApp app(TovixAppManifest{.id = "plain"});
  EXPECT_EQ(app.menuActivation(), AppMenuActivation::none);
  EXPECT_EQ(app.appCategory(), AppCategory::other);
  EXPECT_EQ(app.stopActionLabel(), "Stop");
  EXPECT_FALSE(app.hasActiveSession());
  EXPECT_TRUE(app.isAvailable());
  EXPECT_TRUE(app.nativeSurfaces().empty());
}

}  // namespace
}  // namespace tovix::apps
