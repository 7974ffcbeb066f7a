#include "store/onboarding_starter_selection.h"

#include <gtest/gtest.h>

#include "store/tests/app_catalog_fixture.h"

namespace tovix::store {
namespace {

using Strings = std::vector<std::string>;
using Ids = std::set<std::string>;

const Ids kCandidates = {"break",     "claude-code", "codex",    "cursor",        "grok-build", "hermes",
                         "kimi-code", "music",       "opencode", "system-health", "water"};
const Ids kNeverTouched = {"work-with-me", "reminders", "tovix-core", "tovix-updates", "pim-personality"};

class OnboardingStarterSelectionTest : public testing::AppCatalogFixture {
 protected:
  OnboardingStarterSelectionTest() {
    gate = setupRequired();
    allowance = [this]() -> const Ids& { return selection.setupAllowedDeveloperAppIds(); };
    addBuiltInApps();
  }

  // The candidates that are in the catalog and not paused.
  Ids kept() const {
    Ids ids;
    for (const auto& appId : kCandidates)
      if (catalog->isAppAdded(appId) && !catalog->pausedAppIds().contains(appId)) ids.insert(appId);
    return ids;
  }

  Strings steps;
  OnboardingStarterSelection selection{
      {.catalog = *catalog, .startRuntimeForCurrentSetupGate = [this] {
         steps.push_back("start runtime allowing " + std::to_string(selection.setupAllowedDeveloperAppIds().size()));
         startPass();
       }}};
};

TEST_F(OnboardingStarterSelectionTest, PreparingTakesOutEveryCandidateAndAllowsNothing) {
  selection.activateOnboardingDeveloperAppsForTesting({"codex"}, "onboarding_connect");
  steps.clear();

  selection.prepareOnboardingStarterSelection();

  EXPECT_EQ(steps, Strings{"start runtime allowing 0"});
  EXPECT_TRUE(selection.setupAllowedDeveloperAppIds().empty());
  EXPECT_EQ(catalog->pausedAppIds(), kCandidates);
  EXPECT_EQ(catalog->removedCatalogAppIds(), kCandidates);
  for (const auto& appId : kNeverTouched) EXPECT_TRUE(catalog->isAppAdded(appId)) << appId;
  EXPECT_EQ(lifecycleEvents().back(), "water false onboarding_prepare");
}

TEST_F(OnboardingStarterSelectionTest, WithoutTheAppsRuntimeTheCandidatesArePausedButStayInTheCatalog) {
  runtimeMissing = true;

  selection.prepareOnboardingStarterSelection();
  selection.applyOnboardingStarterSelection({"codex"}, {"water"});

  EXPECT_EQ(catalog->pausedAppIds(), kCandidates);
  EXPECT_TRUE(catalog->removedCatalogAppIds().empty());
}

TEST_F(OnboardingStarterSelectionTest, ApplyingKeepsOnlyTheChosenSetupAgentsAndReminders) {
  struct Case {
    const char* name;
    Ids developerAppIds;
    Ids reminderAppIds;
    Ids kept;
  };
  const std::vector<Case> cases = {
      {"nothing chosen", {}, {}, {}},
      {"one of each", {"claude-code"}, {"water"}, {"claude-code", "water"}},
      {"other agents and apps cannot be chosen",
       {"grok-build", "cursor", "music"},
       {"break", "music"},
       {"cursor", "break"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    selection.prepareOnboardingStarterSelection();

    selection.applyOnboardingStarterSelection(c.developerAppIds, c.reminderAppIds);

    EXPECT_EQ(kept(), c.kept);
    for (const auto& appId : kNeverTouched) EXPECT_TRUE(catalog->isAppAdded(appId)) << appId;
    EXPECT_TRUE(selection.setupAllowedDeveloperAppIds().empty());
  }
  EXPECT_EQ(lifecycleEvents().back(), "cursor true onboarding_selection");
}

TEST_F(OnboardingStarterSelectionTest, TestingAConnectionLetsOnlySetupAgentsRunBeforeSetupCompletes) {
  selection.prepareOnboardingStarterSelection();
  const auto codex = std::dynamic_pointer_cast<testing::CatalogApp>(manager->registeredApps()[1]);
  steps.clear();

  selection.activateOnboardingDeveloperAppsForTesting({"codex", "grok-build", "unknown"}, "onboarding_connect");

  EXPECT_EQ(steps, Strings{"start runtime allowing 1"});
  EXPECT_EQ(selection.setupAllowedDeveloperAppIds(), Ids{"codex"});
  EXPECT_FALSE(catalog->isPaused("codex"));
  EXPECT_TRUE(catalog->isAppAdded("codex"));
  EXPECT_EQ(codex->calls.back(), "start");
  EXPECT_TRUE(catalog->isPaused("claude-code"));
  EXPECT_TRUE(catalog->isPaused("grok-build"));
  EXPECT_EQ(lifecycleEvents().back(), "codex true onboarding_connect");

  selection.clearSetupAllowedDeveloperAppIds();
  EXPECT_TRUE(catalog->isPaused("codex"));
}

}  // namespace
}  // namespace tovix::store
