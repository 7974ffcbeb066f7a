#include "store/mascot_pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::store {
namespace {

using platform::DefaultsValue;

constexpr platform::Date kNoon = 1'714'564'800.25;  // 2024-05-01T12:00:00.25Z

class MascotPauseTest : public ::testing::Test {
 protected:
  // A fresh suite over the same file, as after a restart of the program.
  void reopenDefaults() { defaults_ = std::make_unique<platform::Defaults>(folder_ / "app.json", clock_); }

  void watchChanges(MascotPause& pause) {
    connection_ = pause.changed().connect([this] { ++changes_; });
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{kNoon};
  std::unique_ptr<platform::Defaults> defaults_ = std::make_unique<platform::Defaults>(folder_ / "app.json", clock_);
  platform::ScopedConnection connection_;
  int changes_ = 0;
};

TEST_F(MascotPauseTest, TheFirstPauseKeepsItsTimeAndFlowFlag) {
  MascotPause pause(*defaults_, clock_);
  watchChanges(pause);

  pause.markPaused(false);
  clock_.advance(5 * 60);
  pause.markPaused(true);

  EXPECT_EQ(pause.pausedSince(), kNoon);
  EXPECT_FALSE(pause.pausedFlow());
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(defaults_->object(MascotPause::kPausedSinceKey), DefaultsValue(kNoon));
  EXPECT_EQ(defaults_->object(MascotPause::kPausedFlowKey), DefaultsValue(false));
}

TEST_F(MascotPauseTest, APauseSurvivesARestart) {
  for (const bool flow : {false, true}) {
    SCOPED_TRACE(flow);
    MascotPause(*defaults_, clock_).markPaused(flow);
    reopenDefaults();

    MascotPause restored(*defaults_, clock_);
    EXPECT_EQ(restored.pausedSince(), kNoon);
    EXPECT_EQ(restored.pausedFlow(), flow);
    restored.markResumed();
  }
}

TEST_F(MascotPauseTest, RestoresOnlyANumberAsThePauseTimeAndWritesNothing) {
  struct Case {
    std::string name;
    std::optional<DefaultsValue> since;
    std::optional<DefaultsValue> flow;
    std::optional<platform::Date> expectedSince;
    bool expectedFlow;
  };
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, std::nullopt, std::nullopt, false},
      {"flow without a time", std::nullopt, DefaultsValue(true), std::nullopt, false},
      {"a text as the time", DefaultsValue("yesterday"), DefaultsValue(true), std::nullopt, false},
      {"a date object as the time", DefaultsValue(platform::DefaultsDate{kNoon}), DefaultsValue(true), std::nullopt,
       false},
      {"a Boolean as the time", DefaultsValue(true), DefaultsValue(true), std::nullopt, false},
      {"a time without flow", DefaultsValue(kNoon), std::nullopt, kNoon, false},
      {"a whole-second time with flow", DefaultsValue(1'700'000'000), DefaultsValue(true), 1'700'000'000.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& key : defaults_->storedKeys()) defaults_->remove(key);
    if (c.since) defaults_->set(MascotPause::kPausedSinceKey, *c.since);
    if (c.flow) defaults_->set(MascotPause::kPausedFlowKey, *c.flow);
    const auto before = defaults_->storedKeys();

    MascotPause pause(*defaults_, clock_);

    EXPECT_EQ(pause.pausedSince(), c.expectedSince);
    EXPECT_EQ(pause.pausedFlow(), c.expectedFlow);
    EXPECT_EQ(defaults_->storedKeys(), before);
  }
}

TEST_F(MascotPauseTest, AResumeClearsTheStateAndBothKeys) {
  MascotPause pause(*defaults_, clock_);
  pause.markPaused(true);
  watchChanges(pause);

  pause.markResumed();

  EXPECT_FALSE(pause.pausedSince());
  EXPECT_FALSE(pause.pausedFlow());
  EXPECT_EQ(changes_, 1);
  EXPECT_TRUE(defaults_->storedKeys().empty());
}

TEST_F(MascotPauseTest, AResumeWhileNotPausedLeavesStaleKeysForTheNextPause) {
  defaults_->set(MascotPause::kPausedSinceKey, "garbage");
  defaults_->set(MascotPause::kPausedFlowKey, true);
  MascotPause pause(*defaults_, clock_);
  watchChanges(pause);

  pause.markResumed();
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(defaults_->object(MascotPause::kPausedSinceKey), DefaultsValue("garbage"));

  pause.markPaused(false);
  EXPECT_EQ(defaults_->object(MascotPause::kPausedSinceKey), DefaultsValue(kNoon));
  EXPECT_EQ(defaults_->object(MascotPause::kPausedFlowKey), DefaultsValue(false));
}

}  // namespace
}  // namespace tovix::store
