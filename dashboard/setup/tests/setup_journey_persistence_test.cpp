#include "dashboard/setup/setup_journey_persistence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/testing/temp_folder.h"

namespace tovix::dashboard {
namespace {

class SetupJourneyPersistenceTest : public testing::Test {
 protected:
  std::optional<std::string> stored(const std::string& key) const { return defaults.string(key); }

  platform::testing::TempFolder folder;
  platform::ManualClock clock;
  platform::Defaults defaults{folder / "com.tovix.desktop.json", clock};
};

TEST_F(SetupJourneyPersistenceTest, SavingSignInChangesNothing) {
  defaults.set("tovix.onboarding.journey.step.u1", "agents");
  defaults.set("tovix.onboarding.journey.mascot.u1", "old");

  SetupJourneyPersistence::save(SetupStep::signIn, "u1", defaults);

  EXPECT_EQ(stored("tovix.onboarding.journey.step.u1"), "agents");
  EXPECT_EQ(stored("tovix.onboarding.journey.mascot.u1"), "old");
}

TEST_F(SetupJourneyPersistenceTest, SavingAStepWritesItAndDropsTheLegacyKey) {
  defaults.set("tovix.onboarding.journey.mascot.u1", "old");

  SetupJourneyPersistence::save(SetupStep::tryIt, "u1", defaults);

  EXPECT_EQ(stored("tovix.onboarding.journey.step.u1"), "tryIt");
  EXPECT_EQ(defaults.object("tovix.onboarding.journey.mascot.u1"), std::nullopt);
  EXPECT_EQ(SetupJourneyPersistence::load("u1", defaults), SetupStep::tryIt);
}

TEST_F(SetupJourneyPersistenceTest, LoadingReadsCurrentAndEarlierStepNames) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<SetupStep> loaded;
  };
  const std::vector<Case> cases{
      {"meetPim", SetupStep::meetPim},
      {"signIn", SetupStep::signIn},
      {"mascot", SetupStep::meetPim},
      {"mascotChoice", SetupStep::meetPim},
      {"mascotCreation", SetupStep::meetPim},
      {"reactionIntro", SetupStep::agents},
      {"apps", SetupStep::agents},
      {"mascotCreationComplete", SetupStep::agents},
      {"firstReaction", SetupStep::tryIt},
      {"controls", SetupStep::shortcuts},
      {"menuPractice", SetupStep::shortcuts},
      {"welcome", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    if (c.stored) {
      defaults.set("tovix.onboarding.journey.step.u1", *c.stored);
    } else {
      defaults.remove("tovix.onboarding.journey.step.u1");
    }
    EXPECT_EQ(SetupJourneyPersistence::load("u1", defaults), c.loaded);
    EXPECT_EQ(stored("tovix.onboarding.journey.step.u1"), c.stored);
  }
}

TEST_F(SetupJourneyPersistenceTest, AStoredValueOfAnotherKindLoadsNothing) {
  defaults.set("tovix.onboarding.journey.step.u1", 3);
  EXPECT_EQ(SetupJourneyPersistence::load("u1", defaults), std::nullopt);
}

TEST_F(SetupJourneyPersistenceTest, EachUserKeepsAJourneyOfTheirOwn) {
  // The id is appended as it is, dots included.
  SetupJourneyPersistence::save(SetupStep::reminders, "u1", defaults);
  SetupJourneyPersistence::save(SetupStep::agents, "u1.x", defaults);
  defaults.set("tovix.onboarding.journey.mascot.u1", "old");
  defaults.set("tovix.onboarding.journey.mascot.u1.x", "old");

  SetupJourneyPersistence::clear("u1.x", defaults);

  EXPECT_EQ(SetupJourneyPersistence::load("u1", defaults), SetupStep::reminders);
  EXPECT_EQ(stored("tovix.onboarding.journey.mascot.u1"), "old");
  EXPECT_EQ(SetupJourneyPersistence::load("u1.x", defaults), std::nullopt);
  EXPECT_EQ(defaults.object("tovix.onboarding.journey.mascot.u1.x"), std::nullopt);
}

}  // namespace
}  // namespace tovix::dashboard
