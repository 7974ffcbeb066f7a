#include "store/active_mascot_selection.h"

#include <fstream>

#include <gtest/gtest.h>

#include "account/local_storage.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"
#include "store/active_mascot_input_projector.h"
#include "store/tests/mascot_updates_harness.h"

namespace tovix::store {
namespace {

using platform::Uuid;

constexpr const char* kPimListing = "444f32f6-0a1a-47d4-bd56-34573eaf6514";
using testing::kCat;
using testing::kDog;
const Uuid kPim = *Uuid::parse("33333333-3333-4333-8333-333333333333");
const Uuid kGone = *Uuid::parse("44444444-4444-4444-8444-444444444444");

class RecordingBus final : public mascot::MascotInputBus {
 public:
  void publish(const mascot::MascotInput& input) override { published.push_back(input); }
  mascot::MascotInputSubscription subscribe(std::optional<mascot::MascotInputStage>, std::optional<std::string>,
                                            OnInput) override {
    return {};
  }
  void unsubscribe(const mascot::MascotInputSubscription&) override {}

  // "name=true" per input, in order; then forgets them.
  std::vector<std::string> take() {
    std::vector<std::string> lines;
    for (const auto& input : published) {
      lines.push_back(input.name + "=" + (std::get<bool>(*input.value) ? "true" : "false"));
    }
    published.clear();
    return lines;
  }

  std::vector<mascot::MascotInput> published;
};

nlohmann::json record(const Uuid& id, const char* name, const nlohmann::json& fields) {
  nlohmann::json json = {{"savedMascotSchemaVersion", 2}, {"id", id.text()}, {"name", name},
                         {"config", {{"name", name}}}, {"addedAt", 10}};
  json.update(fields);
  return json;
}

// A temporary home whose signed-out library holds `library`.
class ActiveMascotSelectionTest : public ::testing::Test {
 protected:
  explicit ActiveMascotSelectionTest(nlohmann::json library = nlohmann::json::array(
                                         {record(kCat, "Cat", {{"listingId", "L1"}, {"templateSlug", "cat"}}),
                                          record(kDog, "Dog", {{"templateSlug", "local-edit-dog"}})}))
      : paths(home.path()), defaults(platform::Defaults::appSuite(paths, clock)), storage(paths, *defaults, clock) {
    std::ofstream(storage.appSupportDir() / mascot::MascotStore::kFileName) << library.dump();
    library_ = std::make_unique<mascot::MascotStore>(storage);
    selection = std::make_unique<ActiveMascotSelection>(ActiveMascotSelection::Dependencies{
        .defaults = *defaults,
        .library = *library_,
        .clock = clock,
        .accountUserId = [this] { return accountUserId; },
        .setSelectedMascot = [this](const auto& identity) { selected.push_back(identity); },
        .setVisibleMascot = [this](const auto& identity) { visible.push_back(identity); },
        .bus = &bus});
  }

  platform::testing::TempFolder home;
  platform::Paths paths;
  platform::ManualClock clock;
  std::unique_ptr<platform::Defaults> defaults;
  account::LocalStorage storage;
  std::unique_ptr<mascot::MascotStore> library_;
  std::optional<std::string> accountUserId;
  std::vector<std::optional<diagnostics::MascotAnalyticsIdentity>> selected;
  std::vector<std::optional<diagnostics::MascotAnalyticsIdentity>> visible;
  RecordingBus bus;
  std::unique_ptr<ActiveMascotSelection> selection;
};

TEST_F(ActiveMascotSelectionTest, ChoiceIsKeptUnderTheAccountsKeyOrTheUnscopedOne) {
  struct Case {
    std::optional<std::string> account;
    std::optional<Uuid> id;
    const char* key;
  };
  const Case cases[] = {
      {"alice", kCat, "activeMascotId.alice"},
      {"alice", std::nullopt, "activeMascotId.alice"},
      {std::nullopt, kDog, "activeMascotId"},
      {"", kDog, "activeMascotId"},
      {std::nullopt, std::nullopt, "activeMascotId"},
  };
  for (const auto& c : cases) {
    defaults->set(c.key, "stale");
    accountUserId = c.account;
    selection->setActiveMascotId(c.id);
    EXPECT_EQ(defaults->string(c.key), c.id ? std::optional(c.id->text()) : std::nullopt) << c.key;
  }
}

TEST(ActiveMascotSelectionLoadTest, StoredChoiceMovesOutOfTheUnscopedKeyOnlyWhenReadable) {
  const auto cat = kCat.text();
  const auto dog = kDog.text();
  struct Case {
    const char* what;
    std::optional<std::string> scoped;
    std::optional<std::string> unscoped;
    std::optional<Uuid> loaded;
    std::optional<std::string> scopedAfter;
    std::optional<std::string> unscopedAfter;
  };
  const Case cases[] = {
      {"account's own", cat, dog, kCat, cat, dog},
      {"lower-case account value", "11111111-1111-4111-8111-111111111111", std::nullopt, kCat,
       "11111111-1111-4111-8111-111111111111", std::nullopt},
      {"unreadable account value, legacy wins", "junk", dog, kDog, dog, std::nullopt},
      {"legacy only", std::nullopt, dog, kDog, dog, std::nullopt},
      {"unreadable legacy stays", std::nullopt, "junk", std::nullopt, std::nullopt, "junk"},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    platform::testing::TempFolder home;
    platform::ManualClock clock;
    const auto defaults = platform::Defaults::appSuite(platform::Paths(home.path()), clock);
    if (c.scoped) defaults->set("activeMascotId.alice", *c.scoped);
    if (c.unscoped) defaults->set("activeMascotId", *c.unscoped);
    EXPECT_EQ(ActiveMascotSelection::loadStoredActiveMascotId(*defaults, "alice"), c.loaded) << c.what;
    EXPECT_EQ(defaults->string("activeMascotId.alice"), c.scopedAfter) << c.what;
    EXPECT_EQ(defaults->string("activeMascotId"), c.unscopedAfter) << c.what;
  }
}

TEST(ActiveMascotInputProjectorTest, NamesTheListingAndSlugThatArePresentEvenEmpty) {
  struct Case {
    std::optional<ActiveMascotInputIdentity> identity;
    std::set<std::string> names;
  };
  const Case cases[] = {
      {std::nullopt, {}},
      {ActiveMascotInputIdentity{}, {}},
      {ActiveMascotInputIdentity{.listingId = "L", .slug = "s", .visibleName = "V"},
       {"mascot::activeListing::L", "mascot::activeSlug::s"}},
      {ActiveMascotInputIdentity{.listingId = "", .slug = std::nullopt}, {"mascot::activeListing::"}},
      {ActiveMascotInputIdentity{.slug = ""}, {"mascot::activeSlug::"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ActiveMascotInputProjector::identityInputs(c.identity), c.names);
}

TEST(ActiveMascotInputIdentityTest, BuiltInMascotIsKnownByExactListingIdOrSlug) {
  const struct {
    ActiveMascotInputIdentity identity;
    bool builtIn;
  } cases[] = {
      {{.listingId = kPimListing}, true},
      {{.slug = "pim"}, true},
      {{.listingId = "other", .slug = "pim"}, true},
      {{.slug = "Pim"}, false},
      {{.listingId = "444F32F6-0A1A-47D4-BD56-34573EAF6514"}, false},
      {{.visibleName = "pim"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.identity.isBuiltIn(), c.builtIn) << c.identity.listingId.value_or("") << c.identity.slug.value_or("");
  }
}

TEST_F(ActiveMascotSelectionTest, ChangePublishesFalseBeforeTrueAndTheBuiltInFlagLast) {
  selection->setActiveMascotId(kCat);
  EXPECT_EQ(bus.take(), (std::vector<std::string>{"mascot::activeListing::L1=true", "mascot::activeSlug::cat=true",
                                                  "mascot::activeIsPim=false"}));
  selection->setActiveMascotId(kDog);
  EXPECT_EQ(bus.take(), (std::vector<std::string>{"mascot::activeListing::L1=false", "mascot::activeSlug::cat=false",
                                                  "mascot::activeSlug::local-edit-dog=true",
                                                  "mascot::activeIsPim=false"}));
}

TEST_F(ActiveMascotSelectionTest, SettingTheSameIdLogsNothingButRefreshesAnalyticsAndTheBuiltInFlag) {
  selection->setActiveMascotId(kCat);
  bus.take();
  selected.clear();
  platform::testing::CapturedLog log;
  selection->setActiveMascotId(kCat);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(bus.take(), std::vector<std::string>{"mascot::activeIsPim=false"});
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], (diagnostics::MascotAnalyticsIdentity{.name = "Cat", .id = kCat, .listingId = "L1"}));
}

TEST_F(ActiveMascotSelectionTest, InputsAreRawFlagsFromTheLibraryStampedWithTheClock) {
  clock.setNow(1'800'000'000);
  selection->setActiveMascotId(kDog);
  ASSERT_FALSE(bus.published.empty());
  for (const auto& input : bus.published) {
    EXPECT_EQ(input.stage, mascot::MascotInputStage::raw);
    EXPECT_EQ(input.source, "mascot-library");
    EXPECT_EQ(input.timestamp, 1'800'000'000);
    EXPECT_EQ(input.appId, std::nullopt);
  }
}

TEST_F(ActiveMascotSelectionTest, UninstalledPreviousMascotHasItsLastPublishedInputsSetBack) {
  selection->setActiveMascotId(kCat);
  bus.take();
  // Another account's library, without the cat.
  std::ofstream(*storage.userScopedDir("alice") / mascot::MascotStore::kFileName)
      << nlohmann::json::array({record(kDog, "Dog", {{"templateSlug", "local-edit-dog"}})}).dump();
  library_->reloadFromStorage("alice");

  selection->setActiveMascotId(kDog);
  EXPECT_EQ(bus.take(), (std::vector<std::string>{"mascot::activeListing::L1=false", "mascot::activeSlug::cat=false",
                                                  "mascot::activeSlug::local-edit-dog=true",
                                                  "mascot::activeIsPim=false"}));
  // An active id that is not installed publishes an identity without inputs.
  selection->setActiveMascotId(kGone);
  EXPECT_EQ(bus.take(), (std::vector<std::string>{"mascot::activeSlug::local-edit-dog=false",
                                                  "mascot::activeIsPim=false"}));
  EXPECT_EQ(selected.back(), std::nullopt);
}

TEST_F(ActiveMascotSelectionTest, SyncingWithTheOverlayNamesWhatIsOnScreenAndPublishesOnlyWhatChanged) {
  const diagnostics::MascotAnalyticsIdentity cat{.name = "Cat", .id = kCat, .listingId = "L1"};
  selection->setActiveMascotId(kCat);
  bus.take();
  selected.clear();
  struct Case {
    const char* shown;
    std::optional<nlohmann::json> config;
    std::optional<diagnostics::MascotAnalyticsIdentity> visible;
    std::vector<std::string> inputs;
  };
  const std::vector<Case> cases = {
      {"the active mascot", nlohmann::json{{"name", "Cat"}}, cat, {"mascot::activeIsPim=false"}},
      {"another mascot",
       nlohmann::json{{"name", "Dog"}},
       diagnostics::MascotAnalyticsIdentity{.name = "Dog"},
       {"mascot::activeListing::L1=false", "mascot::activeSlug::cat=false", "mascot::activeIsPim=false"}},
      {"nothing",
       std::nullopt,
       std::nullopt,
       {"mascot::activeListing::L1=true", "mascot::activeSlug::cat=true", "mascot::activeIsPim=false"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    selection->syncActiveMascotIdentity(c.config);
    EXPECT_EQ(visible, std::vector{c.visible});
    EXPECT_EQ(selected, std::vector<std::optional<diagnostics::MascotAnalyticsIdentity>>{cat});
    EXPECT_EQ(bus.take(), c.inputs);
    visible.clear();
    selected.clear();
  }
  EXPECT_EQ(selection->persistentMascotAnalyticsIdentity({{"name", 7}}), std::nullopt);
}

TEST_F(ActiveMascotSelectionTest, ChangeIsLoggedWithBothSummaries) {
  selection->setActiveMascotId(kCat);
  platform::testing::CapturedLog log;
  selection->setActiveMascotId(kGone);
  EXPECT_TRUE(log.contains("[tovix-desktop] Active mascot changed: previous={id=" + kCat.text() +
                           ", name=\"Cat\", listing_id=\"L1\", slug=\"cat\", origin=marketplace} current={id=" +
                           kGone.text() + ", missing=true}"));
}

TEST(ActiveMascotLogSummaryTest, NamesTheMascotItsOriginAndQuotesItsTexts) {
  mascot::SavedMascot dev;
  dev.id = kDog;
  dev.name = "Say \"hi\"";
  dev.listingId = "";
  dev.templateSlug = "dev:cat";
  mascot::SavedMascot local = dev;
  local.templateSlug = "local-edit-1";
  mascot::SavedMascot owner = local;
  owner.resourceKind = mascot::SavedMascotResourceKind::mascot;
  owner.resourceId = "M";
  const auto prefix = "{id=" + kDog.text() + ", name=\"Say \\\"hi\\\"\", listing_id=nil, ";
  EXPECT_EQ(ActiveMascotSelection::activeMascotLogSummary(&dev, kCat), prefix + "slug=\"dev:cat\", origin=dev}");
  EXPECT_EQ(ActiveMascotSelection::activeMascotLogSummary(&owner, std::nullopt),
            prefix + "slug=\"local-edit-1\", origin=local}");
  EXPECT_EQ(ActiveMascotSelection::activeMascotLogSummary(nullptr, kCat), "{id=" + kCat.text() + ", missing=true}");
  EXPECT_EQ(ActiveMascotSelection::activeMascotLogSummary(nullptr, std::nullopt), "nil");
}

TEST_F(ActiveMascotSelectionTest, NothingIsPublishedWithoutABus) {
  ActiveMascotSelection quiet({.defaults = *defaults,
                               .library = *library_,
                               .clock = clock,
                               .accountUserId = [] { return std::nullopt; },
                               .setSelectedMascot = [](const auto&) {}});
  quiet.setActiveMascotId(kCat);
  EXPECT_TRUE(bus.published.empty());
  EXPECT_EQ(quiet.activeMascotId(), kCat);
}

class PreferredMascotTest : public ActiveMascotSelectionTest {
 protected:
  PreferredMascotTest()
      : ActiveMascotSelectionTest(nlohmann::json::array(
            {record(kCat, "Cat", {{"templateSlug", "local-workspace-1"}}),
             record(kDog, "Dog", {{"listingId", "L2"}}),
             record(kPim, "Pim", {{"listingId", kPimListing}, {"templateSlug", "pim"}})})) {}
};

TEST_F(PreferredMascotTest, BuiltInMascotIsPreferredEvenWhenListedLaterAndAnnounced) {
  const auto* preferred = selection->preferredAllowedMascotForActivation();
  ASSERT_NE(preferred, nullptr);
  EXPECT_EQ(preferred->id, kPim);
  selection->setActiveMascotId(preferred->id);
  EXPECT_EQ(bus.published.back().name, "mascot::activeIsPim");
  EXPECT_EQ(bus.published.back().value, mascot::ConditionValue(true));
}

TEST_F(ActiveMascotSelectionTest, WithoutABuiltInMascotTheFirstActivatableOneIsPreferred) {
  ASSERT_NE(selection->preferredAllowedMascotForActivation(), nullptr);
  EXPECT_EQ(selection->preferredAllowedMascotForActivation()->id, kCat);
}

class OnlyDevExportTest : public ActiveMascotSelectionTest {
 protected:
  OnlyDevExportTest()
      : ActiveMascotSelectionTest(nlohmann::json::array({record(kCat, "Cat", {{"templateSlug", "dev:cat"}})})) {}
};

TEST_F(OnlyDevExportTest, DevExportIsNeverPreferred) {
  EXPECT_EQ(selection->preferredAllowedMascotForActivation(), nullptr);
}

}  // namespace
}  // namespace tovix::store
