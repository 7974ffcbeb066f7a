#include "store/mascot_updates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::store {
namespace {

using mascot::MarketplaceMascotUpdate;
using mascot::MascotActivationCompletion;
using mascot::MascotRuntimeVersionIdentity;
using mascot::OwnerMascotUpdate;

const platform::Uuid kCat = *platform::Uuid::parse("11111111-1111-4111-8111-111111111111");
const platform::Uuid kDog = *platform::Uuid::parse("22222222-2222-4222-8222-222222222222");

OwnerMascotUpdate ownerUpdate(const platform::Uuid& id, std::int64_t version, bool runtimeChanged = true) {
  return {{id, version, "build-" + std::to_string(version), "hash-" + std::to_string(version)},
          "Cat",
          version > 1 ? std::optional<std::int64_t>(version - 1) : std::nullopt,
          {{"name", "Cat"}, {"version", version}},
          "action::wave",
          runtimeChanged};
}

MarketplaceMascotUpdate marketplaceUpdate(const platform::Uuid& id, const std::string& name,
                                          const std::string& configName) {
  return {id, "slug", "listing", name, 1, 2, {{"name", configName}}};
}

struct Shown {
  nlohmann::json config;
  std::string reason;
  std::optional<MascotRuntimeVersionIdentity> runtimeIdentity;
};

class MascotUpdatesTest : public ::testing::Test {
 protected:
  std::unique_ptr<MascotUpdates> makeUpdates() {
    return std::make_unique<MascotUpdates>(MascotUpdates::Dependencies{
        .standardDefaults = *defaults_,
        .activeMascotId = [this] { return activeId_; },
        .setActiveMascotId = [this](const platform::Uuid& id) { activeId_ = id; },
        .overlay = {.isEnabled = [this] { return overlayEnabled_; },
                    .isActive = [this] { return overlayActive_; },
                    .currentConfig = [this] { return shownConfig_; },
                    .showWithConfig = [this](const nlohmann::json& config, const std::string& reason,
                                             const std::optional<MascotRuntimeVersionIdentity>& identity) {
                      shown_.push_back({config, reason, identity});
                    },
                    .updatePersistentConfig = [this](const nlohmann::json& config) { persisted_.push_back(config); }},
        .presentReadyTicket = [this](const MascotActivationCompletion& completion) { tickets_.push_back(completion); },
        .requestShowcasePerformance =
            [this](const std::string& input) {
              showcased_.push_back(input);
              return true;
            },
    });
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{1'714'564'800};
  // A fresh suite over the same file, as after a restart of the program.
  std::unique_ptr<platform::Defaults> openDefaults() {
    return std::make_unique<platform::Defaults>(folder_ / "standard.json", clock_);
  }

  std::unique_ptr<platform::Defaults> defaults_ = openDefaults();
  std::optional<platform::Uuid> activeId_ = kCat;
  bool overlayEnabled_ = true;
  bool overlayActive_ = true;
  std::optional<nlohmann::json> shownConfig_;
  std::vector<Shown> shown_;
  std::vector<nlohmann::json> persisted_;
  std::vector<MascotActivationCompletion> tickets_;
  std::vector<std::string> showcased_;
  platform::testing::CapturedLog log_;
  std::unique_ptr<MascotUpdates> updates_ = makeUpdates();
};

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
      {"overlay off", kCat, false, false, 1, 0, 0, "It is installed in your mascot library."},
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
