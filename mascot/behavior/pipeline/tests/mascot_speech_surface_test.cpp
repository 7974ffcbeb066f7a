#include "mascot/behavior/pipeline/mascot_speech_surface.h"

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

class MascotSpeechSurfaceTest : public ::testing::Test {
 protected:
  MascotSpeechSurfaceTest() { surface.setOnStateChanged([this] { ++changes; }); }

  MascotSpeechRequest speech(std::string id, double priority, std::optional<double> expiresIn = std::nullopt,
                             std::string source = "app", std::optional<std::string> key = std::nullopt) {
    return {.id = std::move(id),
            .source = std::move(source),
            .text = "Hi",
            .priority = priority,
            .expiresAt = expiresIn ? std::optional(loop.clock().now() + *expiresIn) : std::nullopt,
            .dedupeKey = std::move(key)};
  }
  std::optional<std::string> shown() const {
    return surface.current() ? std::optional(surface.current()->id) : std::nullopt;
  }

  diagnostics::testing::RecordingTimeline timeline;
  platform::ManualLoop loop;
  MascotSpeechSurface surface{loop.clock(), loop};
  int changes = 0;
};

TEST_F(MascotSpeechSurfaceTest, ShowsTheHighestPriorityThenTheSmallerId) {
  surface.submit(speech("b", 50));
  surface.submit(speech("a", 50));
  EXPECT_EQ(shown(), "a");
  const auto before = changes;
  surface.submit(speech("c", 10));
  EXPECT_EQ(shown(), "a");
  EXPECT_EQ(changes, before);
  surface.clear("unknown");
  EXPECT_EQ(changes, before);
  surface.submit(speech("d", 80));
  EXPECT_EQ(shown(), "d");
}

TEST_F(MascotSpeechSurfaceTest, ASourceAndDedupeKeyNameOneSlot) {
  surface.submit(speech("old", 50, std::nullopt, "app", "app:tovix.speech"));
  surface.submit(speech("plain", 10, std::nullopt, "app"));
  surface.submit(speech("other", 10, std::nullopt, "other", "app:tovix.speech"));
  surface.submit(speech("new", 20, std::nullopt, "app", "app:tovix.speech"));
  EXPECT_EQ(shown(), "new");
  surface.clear("new");
  EXPECT_EQ(shown(), "other");  // "old" went with the replacement
  surface.submit(speech("keyed", 90, std::nullopt, "other", "k"));
  surface.clear("other", std::string("k"));
  EXPECT_EQ(shown(), "other");
  surface.clear("app", std::nullopt);
  surface.clear("other", std::nullopt);
  EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(MascotSpeechSurfaceTest, ExpiredRequestsAreDroppedAndTheNextOneIsTimed) {
  surface.submit(speech("long", 10, 20));
  surface.submit(speech("short", 50, 5));
  surface.submit(speech("stale", 90, -1));
  EXPECT_EQ(shown(), "short");
  loop.advance(5);
  EXPECT_EQ(shown(), "long");
  loop.advance(15);
  EXPECT_EQ(shown(), std::nullopt);
  EXPECT_EQ(loop.activeTimers(), 0u);

  // An expired replacement of the shown request takes it down.
  surface.submit(speech("next", 10));
  surface.submit(speech("top", 50, std::nullopt, "app", "k"));
  surface.submit(speech("top-again", 60, -1, "app", "k"));
  EXPECT_EQ(shown(), "next");
}

TEST_F(MascotSpeechSurfaceTest, ResubmittingTheShownRequestMovesOnlyItsExpiry) {
  surface.submit(speech("s", 50, 5));
  const auto before = changes;
  surface.submit(speech("s", 50, 30));
  EXPECT_EQ(changes, before);
  loop.advance(10);
  EXPECT_EQ(shown(), "s");
  loop.advance(20);
  EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(MascotSpeechSurfaceTest, ResetAlwaysTellsTheObserver) {
  surface.reset();
  EXPECT_EQ(changes, 1);
  surface.submit(speech("s", 50, 5));
  surface.reset();
  EXPECT_EQ(shown(), std::nullopt);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(MascotSpeechSurfaceTest, TakesPartInSurfaceArbitrationWithTheShownPresentation) {
  EXPECT_EQ(surface.surfaceParticipation(), std::nullopt);
  const apps::TovixSurfaceLifecycleIdentity shownIdentity{apps::TovixSurfaceIdentity::slot("app", "tovix.speech"),
                                                          "p-1"};
  const apps::TovixSurfaceLifecycleIdentity hiddenIdentity{apps::TovixSurfaceIdentity::slot("b", "tovix.speech"),
                                                           "p-2"};
  auto top = speech("top", 70);
  top.mode = MascotSpeechRequest::Mode::interrupt;
  top.lifecycleIdentity = shownIdentity;
  auto low = speech("low", 10, std::nullopt, "b");
  low.lifecycleIdentity = hiddenIdentity;
  surface.submit(low);
  surface.submit(top);
  const auto participation = *surface.surfaceParticipation();
  EXPECT_EQ(participation.id, "host.speech");
  EXPECT_EQ(participation.archetype, apps::TovixSurfaceArchetype::notice);
  EXPECT_EQ(participation.attention,
            (apps::TovixSurfaceAttention{apps::TovixAppSurfaceAttentionMode::interrupt, 70}));
  EXPECT_EQ(participation.lifecycleIdentity, shownIdentity);
  const auto records = timeline.records("surface.projection.selection.changed");
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()["details"]["renderer_surface"], "host.speech");
  EXPECT_EQ(records.back()["source"], "host-speech-selector");

  auto loud = speech("loud", 250);
  surface.submit(loud);
  EXPECT_EQ(surface.surfaceParticipation()->attention.priority, 100);
}

}  // namespace
}  // namespace tovix::mascot
