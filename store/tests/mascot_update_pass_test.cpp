#include "store/mascot_update_pass.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/manual_loop.h"
#include "store/tests/mascot_updates_harness.h"

namespace tovix::store {
namespace {

using mascot::MarketplaceMascotUpdate;
using mascot::OwnerMascotUpdate;
using mascot::SavedMascot;
using mascot::SavedMascotResourceKind;
using testing::kCat;
using testing::kDog;
using testing::marketplaceUpdate;
using testing::ownerUpdate;
using Names = std::map<std::string, std::string>;

SavedMascot ownerMascot(const platform::Uuid& id, std::string name, std::optional<std::string> resourceId,
                        std::optional<SavedMascotResourceKind> kind = SavedMascotResourceKind::mascot) {
  SavedMascot saved;
  saved.id = id;
  saved.name = std::move(name);
  saved.resourceKind = kind;
  saved.resourceId = std::move(resourceId);
  return saved;
}

class MascotUpdatePassTest : public ::testing::Test, protected testing::MascotUpdatesHarness {
 protected:
  void run(platform::Task<void> task) {
    platform::spawn(loop_, std::move(task));
    loop_.runPending();
  }

  platform::ManualLoop loop_;
  bool signedIn_ = true;
  bool current_ = true;
  bool setupRequired_ = false;
  bool switchAccountDuringFetch_ = false;
  bool failOwnerFetch_ = false;
  std::vector<std::string> events_;
  std::vector<MarketplaceMascotUpdate> purchases_;
  std::vector<MarketplaceMascotUpdate> releases_;
  std::vector<OwnerMascotUpdate> ownerUpdates_;
  std::vector<SavedMascot> mascots_;
  std::vector<std::vector<std::string>> lookups_;
  std::function<Names(const std::vector<std::string>&)> answerNames_ = [](const auto&) { return Names{}; };
  MascotUpdatePass pass_{{
      .updates = *updates_,
      .authenticatedContext = [this]() -> std::optional<MascotUpdatePass::StillCurrent> {
        if (!signedIn_) return std::nullopt;
        return [this] { return current_; };
      },
      .beginProtectedOperation = [this] { events_.push_back("begin"); },
      .endProtectedOperation = [this] { events_.push_back("end"); },
      .syncMarketplacePurchases = [this]() -> platform::Task<std::vector<MarketplaceMascotUpdate>> {
        events_.push_back("purchases");
        co_return purchases_;
      },
      .checkMarketplaceUpdates = [this]() -> platform::Task<std::vector<MarketplaceMascotUpdate>> {
        events_.push_back("releases");
        co_return releases_;
      },
      .checkOwnerMascotUpdates = [this]() -> platform::Task<std::vector<OwnerMascotUpdate>> {
        events_.push_back("owner");
        if (switchAccountDuringFetch_) current_ = false;
        if (failOwnerFetch_) throw std::runtime_error("offline");
        co_return ownerUpdates_;
      },
      .syncActiveMascotIdentity = [this] { events_.push_back("sync identity"); },
      .isDesktopSetupRequired = [this] { return setupRequired_; },
      .reconcileActiveMascotAfterLibrarySync =
          [this](bool activateIfNeeded) { events_.push_back(activateIfNeeded ? "reconcile+activate" : "reconcile"); },
      .synchronizeInstalledMascotInventory = [this]() -> platform::Task<void> {
        events_.push_back("inventory");
        co_return;
      },
      .installedMascots = [this]() -> const std::vector<SavedMascot>& { return mascots_; },
      .lookUpMascotNames = [this](std::vector<std::string> ids) -> platform::Task<Names> {
        lookups_.push_back(ids);
        co_await pass_.refreshMascotNames();  // a second refresh meanwhile does nothing
        co_return answerNames_(ids);
      },
      .updateOwnerMascotName =
          [this](const std::string& resourceId, const std::string& name) {
            for (auto& saved : mascots_) {
              if (saved.resourceId == resourceId && saved.name != name) {
                saved.name = name;
                return true;
              }
            }
            return false;
          },
  }};
};

TEST_F(MascotUpdatePassTest, APassFetchesInOrderThenAppliesEverythingInsideOneProtectedOperation) {
  struct Case {
    bool setupRequired;
    const char* reconcile;
  };
  for (const auto& c : {Case{false, "reconcile+activate"}, Case{true, "reconcile"}}) {
    events_.clear();
    shown_.clear();
    activeId_.reset();
    shownConfig_ = nlohmann::json{{"name", "Dog"}};
    setupRequired_ = c.setupRequired;
    purchases_ = {marketplaceUpdate(kDog, "Dog", "Dog")};
    releases_ = {marketplaceUpdate(kCat, "Cat", "Cat")};
    ownerUpdates_ = {ownerUpdate(kDog, 9)};

    run(pass_.refreshMascotUpdates());

    EXPECT_EQ(events_, (std::vector<std::string>{"begin", "purchases", "releases", "owner", "sync identity",
                                                 c.reconcile, "end"}));
    // The purchase matched the shown mascot, which then took the owner update too.
    EXPECT_EQ(activeId_, kDog);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].reason, "marketplace_update");
    EXPECT_EQ(shown_[1].reason, "owner_mascot_update");
  }
}

TEST_F(MascotUpdatePassTest, ResultsForAnAccountThatIsNoLongerCurrentAreDropped) {
  struct Case {
    const char* name;
    bool signedIn;
    bool switchAccount;
    bool failFetch;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"signed out", false, false, false, {}},
      {"account switched while fetching", true, true, false, {"begin", "purchases", "releases", "owner", "end"}},
      {"fetch failed", true, false, true, {"begin", "purchases", "releases", "owner", "end"}},
  };
  for (const auto& c : cases) {
    events_.clear();
    signedIn_ = c.signedIn;
    current_ = true;
    switchAccountDuringFetch_ = c.switchAccount;
    failOwnerFetch_ = c.failFetch;
    ownerUpdates_ = {ownerUpdate(kCat, 4)};

    run(pass_.refreshMascotUpdates());

    EXPECT_EQ(events_, c.events) << c.name;
    EXPECT_TRUE(shown_.empty()) << c.name;
    EXPECT_TRUE(tickets_.empty()) << c.name;
  }
}

TEST_F(MascotUpdatePassTest, OwnerUpdatesOnDemandReportTheInventoryOnlyWhenSomethingChanged) {
  run(pass_.applyOwnerMascotUpdatesNow());
  EXPECT_EQ(events_, (std::vector<std::string>{"begin", "owner", "end"}));

  events_.clear();
  ownerUpdates_ = {ownerUpdate(kCat, 2)};
  run(pass_.applyOwnerMascotUpdatesNow());
  EXPECT_EQ(events_, (std::vector<std::string>{"begin", "owner", "sync identity", "inventory", "end"}));
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(MascotUpdatePassTest, NameRefreshAsksForWebEditorMascotsAndKeepsNamesGivenMeanwhile) {
  const auto kFox = *platform::Uuid::parse("33333333-3333-4333-8333-333333333333");
  mascots_ = {ownerMascot(kCat, "Cat", "r-cat"), ownerMascot(kDog, "Dog", "r-dog"), ownerMascot(kFox, "Fox", ""),
              ownerMascot(kFox, "Bought", "r-bought", SavedMascotResourceKind::marketplaceListing),
              ownerMascot(kFox, "Old", "r-old", std::nullopt)};
  std::vector<bool> refreshing;
  platform::ScopedConnection connection =
      pass_.changed().connect([&] { refreshing.push_back(pass_.isRefreshingMascotNames()); });
  answerNames_ = [this](const auto&) {
    mascots_[1].name = "Rex";  // renamed here while the lookup ran
    return Names{{"r-cat", "Tom"}, {"r-dog", "Buddy"}};
  };

  run(pass_.refreshMascotNames());

  EXPECT_EQ(lookups_, (std::vector<std::vector<std::string>>{{"r-cat", "r-dog"}}));
  EXPECT_EQ(mascots_[0].name, "Tom");
  EXPECT_EQ(mascots_[1].name, "Rex");
  EXPECT_EQ(events_, std::vector<std::string>{"sync identity"});
  EXPECT_EQ(refreshing, (std::vector<bool>{true, false}));
}

TEST_F(MascotUpdatePassTest, NameRefreshChangesNothingWhenTheLookupFailsOrTheAccountChanged) {
  mascots_ = {ownerMascot(kCat, "Cat", "r-cat")};
  answerNames_ = [](const auto&) -> Names { throw std::runtime_error("The service is unreachable."); };
  run(pass_.refreshMascotNames());
  EXPECT_TRUE(log_.contains("[MascotStore] name refresh failed: The service is unreachable."));
  EXPECT_FALSE(pass_.isRefreshingMascotNames());

  answerNames_ = [this](const auto&) {
    current_ = false;
    return Names{{"r-cat", "Tom"}};
  };
  run(pass_.refreshMascotNames());
  EXPECT_EQ(mascots_[0].name, "Cat");
  EXPECT_FALSE(pass_.isRefreshingMascotNames());
  EXPECT_EQ(lookups_.size(), 2u);
}

TEST_F(MascotUpdatePassTest, PeriodicPassesRunOnTheInjectedLoopUntilCancelled) {
  const auto timers = pass_.schedulePeriodicRefresh(loop_);
  const auto passes = [this] { return std::ranges::count(events_, std::string("purchases")); };

  loop_.advance(MascotUpdatePass::kFirstPassDelaySeconds - 0.5);
  EXPECT_EQ(passes(), 0);
  loop_.advance(0.5);
  EXPECT_EQ(passes(), 1);
  loop_.advance(MascotUpdatePass::kPassIntervalSeconds);
  EXPECT_EQ(passes(), 2);

  for (const auto& timer : timers) timer.cancel();
  loop_.advance(MascotUpdatePass::kPassIntervalSeconds * 2);
  EXPECT_EQ(passes(), 2);
}

}  // namespace
}  // namespace tovix::store
