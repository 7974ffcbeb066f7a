#include "mascot/media/mascot_media_loader_presentation_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mascot/media/mascot_media_loader_presentation_driver.h"
#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

using Progress = VideoPreparationProgress;
using Card = MascotMediaLoaderPresentation;

Card card(Progress progress, std::optional<std::string> preparationId, bool remainsVisible) {
  Card result{.progress = progress, .title = Card::titleFor("Pip"), .shouldRemainVisible = remainsVisible};
  result.context.source = MascotMediaLoaderLogContext::Source::graphMedia;
  result.context.preparationId = std::move(preparationId);
  result.context.progress = progress;
  return result;
}

TEST(MascotMediaLoaderPresentationStore, AppliesEachRequestedCardByItsRules) {
  struct Case {
    const char* name;
    std::optional<Card> before;  // put on screen first
    std::optional<Card> wanted;
    bool returnsToken;
    std::optional<Card> presented;
  };
  const auto running = card(Progress::downloading(1, 4), "p1", true);
  const std::vector<Case> cases = {
      {"no card, nothing shown", std::nullopt, std::nullopt, false, std::nullopt},
      {"no card while one is shown", running, std::nullopt, true, running},
      {"a card to stay up", std::nullopt, running, false, running},
      {"a card to stay up replaces another", running, card(Progress::validating(), "p2", true), false,
       card(Progress::validating(), "p2", true)},
      {"ready of the shown preparation", running, card(Progress::ready(false), "p1", false), true,
       card(Progress::ready(false), "p1", false)},
      {"failed of another preparation", running, card(Progress::failed(), "p2", false), true, running},
      {"ready with an id while nothing is shown", std::nullopt, card(Progress::ready(true), "p1", false), false,
       std::nullopt},
      {"failed without an id while nothing is shown", std::nullopt, card(Progress::failed(), std::nullopt, false), true,
       card(Progress::failed(), std::nullopt, false)},
      {"a quick running card", std::nullopt, card(Progress::downloading(1, 4), "p1", false), false, std::nullopt},
      {"a quick running card while one is shown", running, card(Progress::checkingCache(), "p1", false), false,
       running},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MascotMediaLoaderPresentationStore store;
    if (c.before) store.update(c.before);
    const auto token = store.update(c.wanted);
    EXPECT_EQ(token.has_value(), c.returnsToken);
    EXPECT_EQ(store.presented(), c.presented);
    if (token) {
      store.dismiss(*token);
      EXPECT_EQ(store.presented(), std::nullopt);
    }
  }
}

TEST(MascotMediaLoaderPresentationStore, EveryChangeRequestVoidsEarlierTokens) {
  const auto running = card(Progress::downloading(1, 4), "p1", true);
  struct Case {
    const char* name;
    std::function<void(MascotMediaLoaderPresentationStore&)> afterToken;
    std::optional<Card> presented;
  };
  const std::vector<Case> cases = {
      {"a later empty update", [](auto& store) { store.update(std::nullopt); }, running},
      {"a later quick running card",
       [](auto& store) { store.update(card(Progress::downloading(2, 4), "p1", false)); }, running},
      {"a dismissal does not count", [](auto& store) { store.dismiss(-1); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MascotMediaLoaderPresentationStore store;
    store.update(running);
    const auto token = store.update(std::nullopt);
    ASSERT_TRUE(token);
    c.afterToken(store);
    store.dismiss(*token);
    EXPECT_EQ(store.presented(), c.presented);
  }

  MascotMediaLoaderPresentationStore store;
  store.update(running);
  const auto token = store.update(std::nullopt);
  store.reset();
  EXPECT_EQ(store.presented(), std::nullopt);
  store.update(running);
  store.dismiss(*token);
  EXPECT_EQ(store.presented(), running);
}

class MascotMediaLoaderPresentationDriverTest : public ::testing::Test {
 protected:
  // The view's current wish, read again by the driver when its wait ends.
  void want(std::optional<Card> card) {
    wanted_ = std::move(card);
    driver_.cardChanged([this] { return wanted_; });
  }

  platform::ManualLoop loop_;
  MascotMediaLoaderPresentationStore store_;
  MascotMediaLoaderPresentationDriver driver_{store_, loop_};
  std::optional<Card> wanted_;
};

TEST_F(MascotMediaLoaderPresentationDriverTest, ACardToStayUpAppearsOnlyAfterItsGraceDelay) {
  want(card(Progress::queued(), "p1", true));
  loop_.advance(0.1);
  want(card(Progress::downloading(1, 4), "p1", true));
  loop_.advance(0.09);
  EXPECT_EQ(store_.presented(), std::nullopt);

  want(card(Progress::downloading(2, 4), "p1", true));
  loop_.advance(0.02);
  EXPECT_EQ(store_.presented(), card(Progress::downloading(2, 4), "p1", true));

  // Once shown, later progress replaces it at once.
  want(card(Progress::downloading(3, 4), "p1", true));
  EXPECT_EQ(store_.presented(), card(Progress::downloading(3, 4), "p1", true));
}

TEST_F(MascotMediaLoaderPresentationDriverTest, APreparationThatEndsWithinTheGraceDelayShowsNoCard) {
  want(card(Progress::downloading(1, 4), "p1", true));
  loop_.advance(0.15);
  want(card(Progress::ready(false), "p1", false));
  loop_.advance(1);
  EXPECT_EQ(store_.presented(), std::nullopt);

  // A wish withdrawn while waiting is not shown either.
  want(card(Progress::queued(), "p2", true));
  wanted_ = card(Progress::ready(false), "p2", false);
  loop_.advance(1);
  EXPECT_EQ(store_.presented(), std::nullopt);
}

TEST_F(MascotMediaLoaderPresentationDriverTest, AFinalCardStaysBrieflyThenLeaves) {
  want(card(Progress::downloading(1, 4), "p1", true));
  loop_.advance(0.2);
  ASSERT_TRUE(store_.presented());

  want(card(Progress::ready(false), "p1", false));
  EXPECT_EQ(store_.presented(), card(Progress::ready(false), "p1", false));
  loop_.advance(0.15);
  EXPECT_TRUE(store_.presented());
  loop_.advance(0.02);
  EXPECT_EQ(store_.presented(), std::nullopt);
}

TEST_F(MascotMediaLoaderPresentationDriverTest, ANewCardBeforeTheDismissalKeepsTheCardUp) {
  want(card(Progress::downloading(1, 4), "p1", true));
  loop_.advance(0.2);
  want(std::nullopt);
  loop_.advance(0.1);
  want(card(Progress::downloading(1, 4), "p2", true));
  loop_.advance(1);
  EXPECT_EQ(store_.presented(), card(Progress::downloading(1, 4), "p2", true));
}

TEST_F(MascotMediaLoaderPresentationDriverTest, TheViewGoingAwayDropsTheCardAndItsPendingSteps) {
  want(card(Progress::downloading(1, 4), "p1", true));
  loop_.advance(0.2);
  want(std::nullopt);
  want(card(Progress::queued(), "p2", true));  // replaces at once: a card is shown
  driver_.viewDisappeared();
  EXPECT_EQ(store_.presented(), std::nullopt);

  want(card(Progress::queued(), "p3", true));
  driver_.viewDisappeared();
  loop_.advance(1);
  EXPECT_EQ(store_.presented(), std::nullopt);
  EXPECT_EQ(loop_.activeTimers(), 0u);
}

}  // namespace
}  // namespace tovix::mascot
