#include "store/mascot_updates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "store/tests/mascot_updates_harness.h"

namespace tovix::store {
namespace {

using mascot::MarketplaceMascotUpdate;
using testing::kCat;
using testing::kDog;
using testing::marketplaceUpdate;
using testing::ownerUpdate;

class MascotUpdatesTest : public ::testing::Test, protected testing::MascotUpdatesHarness {};

TEST_F(MascotUpdatesTest, TheActiveMascotOnScreenRelaunchesAndAnnouncesOnlyWhenItsRuntimeCommits) {
  int changes = 0;
  platform::ScopedConnection connection = updates_->changed().connect([&] { ++changes; });
  const auto update = ownerUpdate(kCat, 3);

  updates_->applyOwnerMascotUpdates({update});

  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].config, update.config);
  EXPECT_EQ(shown_[0].reason, "owner_mascot_update");
  EXPECT_EQ(shown_[0].runtimeIdentity, update.runtime);
  EXPECT_TRUE(tickets_.empty());
  EXPECT_EQ(updates_->canvasUpdateCompletionCoordinator().pending.size(), 1u);
  EXPECT_TRUE(log_.contains("[tovix-desktop] canvas completion waiting for runtime mascot=Cat version=3 "
                            "content_hash=hash-3"));

  auto otherBuild = update.runtime;
  otherBuild.runtimeBuildId = "stale";
  updates_->persistentMascotRuntimeDidCommit(otherBuild);
  EXPECT_TRUE(tickets_.empty());

  updates_->persistentMascotRuntimeDidCommit(update.runtime);
  ASSERT_EQ(tickets_.size(), 1u);
  EXPECT_EQ(tickets_[0].detail, "The new reaction is installed and active.");
  EXPECT_TRUE(tickets_[0].shouldShowcase);
  EXPECT_EQ(showcased_, std::vector<std::string>{"action::wave"});
  EXPECT_TRUE(log_.contains("[tovix-desktop] canvas completion announced mascot=Cat version=3 "
                            "showcase_input=action::wave performance_requested=true"));
  EXPECT_TRUE(updates_->canvasUpdateCompletionCoordinator().pending.empty());
  EXPECT_EQ(defaults_->object(CanvasCompletionAnnouncements::kPendingKey), std::nullopt);
  EXPECT_EQ(changes, 2);
}

TEST_F(MascotUpdatesTest, AMascotNotOnScreenIsAnnouncedAtOnceWithoutShowcase) {
  struct Case {
    const char* name;
    std::optional<platform::Uuid> active;
    bool enabled;
    bool activeOverlay;
    std::int64_t version;
    std::size_t relaunches;
    std::size_t configUpdates;
    const char* detail;
  };
  const Case cases[] = {
      {"overlay off", kCat, false, true, 1, 0, 0, "It is installed in your mascot library."},
      {"overlay hidden", kCat, true, false, 2, 0, 1, "The new reaction is installed in your mascot library."},
      {"another mascot active", kDog, true, true, 3, 0, 0, "The new reaction is installed in your mascot library."},
      {"no active mascot", std::nullopt, true, true, 4, 0, 0, "The new reaction is installed in your mascot library."},
  };
  for (const auto& c : cases) {
    activeId_ = c.active;
    overlayEnabled_ = c.enabled;
    overlayActive_ = c.activeOverlay;
    shown_.clear();
    persisted_.clear();
    tickets_.clear();

    updates_->applyOwnerMascotUpdates({ownerUpdate(kCat, c.version)});

    EXPECT_EQ(shown_.size(), c.relaunches) << c.name;
    EXPECT_EQ(persisted_.size(), c.configUpdates) << c.name;
    ASSERT_EQ(tickets_.size(), 1u) << c.name;
    EXPECT_EQ(tickets_[0].detail, c.detail) << c.name;
    EXPECT_FALSE(tickets_[0].shouldShowcase) << c.name;
    EXPECT_TRUE(updates_->canvasUpdateCompletionCoordinator().pending.empty()) << c.name;
  }
  EXPECT_TRUE(showcased_.empty());
  EXPECT_TRUE(log_.contains("[tovix-desktop] canvas completion announced mascot=Cat version=1 "
                            "showcase_input=none performance_requested=false"));
}

TEST_F(MascotUpdatesTest, AnUnchangedRuntimeAnnouncesNothingButStillUpdatesTheActiveMascot) {
  updates_->applyOwnerMascotUpdates({ownerUpdate(kCat, 2, false), ownerUpdate(kCat, 3, false)});

  EXPECT_TRUE(tickets_.empty());
  EXPECT_TRUE(updates_->canvasUpdateCompletionCoordinator().pending.empty());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].config["version"], 3);
}

TEST_F(MascotUpdatesTest, ACompletionQueuesOnceAndIsNeverAnnouncedTwice) {
  const auto update = ownerUpdate(kCat, 5);
  updates_->registerCanvasCompletion(update, true, true);
  updates_->registerCanvasCompletion(update, true, true);
  EXPECT_EQ(updates_->canvasUpdateCompletionCoordinator().pending.size(), 1u);

  updates_->persistentMascotRuntimeDidCommit(update.runtime);
  updates_->registerCanvasCompletion(update, false, false);
  updates_->registerCanvasCompletion(ownerUpdate(kCat, 4), false, false);

  EXPECT_EQ(tickets_.size(), 1u);
  EXPECT_TRUE(updates_->canvasUpdateCompletionCoordinator().pending.empty());
}

TEST_F(MascotUpdatesTest, PendingCompletionsSurviveARestart) {
  const auto update = ownerUpdate(kCat, 6);
  updates_->applyOwnerMascotUpdates({update});

  updates_.reset();
  defaults_ = openDefaults();
  updates_ = makeUpdates();
  EXPECT_EQ(updates_->canvasUpdateCompletionCoordinator().pending.size(), 1u);

  updates_->persistentMascotRuntimeDidCommit(update.runtime);
  EXPECT_EQ(tickets_.size(), 1u);
}

TEST_F(MascotUpdatesTest, AMarketplaceUpdateFindsItsTargetAndMakesItActive) {
  struct Case {
    const char* name;
    std::optional<platform::Uuid> active;
    std::optional<nlohmann::json> shown;
    std::optional<platform::Uuid> expected;
  };
  const std::vector<MarketplaceMascotUpdate> list = {marketplaceUpdate(kCat, "Cat", "Kitty"),
                                                     marketplaceUpdate(kDog, "Dog", "Cat")};
  const Case cases[] = {
      {"active id wins over the shown name", kCat, nlohmann::json{{"name", "Dog"}}, kCat},
      {"shown name matches the last update by name or config name", std::nullopt, nlohmann::json{{"name", "Cat"}},
       kDog},
      {"shown config name matches", std::nullopt, nlohmann::json{{"name", "Kitty"}}, kCat},
      {"nothing shown", std::nullopt, std::nullopt, std::nullopt},
      {"active mascot not updated", platform::Uuid::parse("33333333-3333-4333-8333-333333333333"),
       nlohmann::json{{"name", "Cat"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    activeId_ = c.active;
    shownConfig_ = c.shown;
    shown_.clear();

    updates_->applyMarketplaceMascotUpdates(list);

    if (!c.expected) {
      EXPECT_EQ(activeId_, c.active) << c.name;
      EXPECT_TRUE(shown_.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(activeId_, c.expected) << c.name;
    ASSERT_EQ(shown_.size(), 1u) << c.name;
    EXPECT_EQ(shown_[0].reason, "marketplace_update") << c.name;
    EXPECT_EQ(shown_[0].runtimeIdentity, std::nullopt) << c.name;
  }
  EXPECT_TRUE(tickets_.empty());
}

}  // namespace
}  // namespace tovix::store
