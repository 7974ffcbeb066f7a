#include "store/app_store_hotkey_sync_coordinator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::store {
namespace {

// The overlay's surface, as far as auto-hide goes.
class FakeRuntimeSurface final : public MascotOverlayRuntimeSurface {
 public:
  explicit FakeRuntimeSurface(std::vector<std::string>& journal) : journal_(journal) {}
  void remember(const std::vector<mascot::MascotOverlayInputUpdate>&,
                const std::optional<mascot::MascotBehaviorPayload>&) override {}
  MascotEngineRuntime* runtime() override { return nullptr; }
  bool isAnySessionWorking() const override { return working; }
  void updateAutoHide(bool anySessionWorking) override {
    journal_.push_back(anySessionWorking ? "autoHide working" : "autoHide idle");
  }
  bool working = true;

 private:
  std::vector<std::string>& journal_;
};

class HotkeySyncCoordinatorTest : public ::testing::Test {
 protected:
  std::shared_ptr<AppStoreHotkeySyncCoordinator> makeCoordinator() {
    const auto note = [this](std::string entry) { return [this, entry] { journal.push_back(entry); }; };
    return AppStoreHotkeySyncCoordinator::make(
        {.main = loop,
         .router = {.wire = note("wire"), .handleSessionPhasesChanged = note("router phases")},
         .sessionPhasesChanged = phasesChanged,
         .lifecycleEvents = events,
         .activeSessionCount = [this] { return activeSessions; },
         .setHotkeyActiveSessionCount = [this](std::int32_t count) { hotkeyCount = count; },
         .mascotRuntimeSurface = [this]() -> MascotOverlayRuntimeSurface* { return attached ? &surface : nullptr; },
         .callbacks = {.repositionForToast = note("reposition"), .surfaceParticipantsChanged = note("participants")}});
  }

  platform::ManualLoop loop;
  std::vector<std::string> journal;
  std::function<void()> phasesChanged;
  control::ControlInteractionLifecycleEvents events;
  std::size_t activeSessions = 3;
  std::int32_t hotkeyCount = -1;
  FakeRuntimeSurface surface{journal};
  bool attached = true;
  std::shared_ptr<AppStoreHotkeySyncCoordinator> coordinator = makeCoordinator();
};

TEST_F(HotkeySyncCoordinatorTest, InstallWiresOnceAndPublishesTheActiveSessionCount) {
  coordinator->install();
  coordinator->install();
  EXPECT_EQ(hotkeyCount, 3);
  events.emitVisibleContentChanged();
  events.emitToastVisibilityChanged();
  EXPECT_EQ(journal, (std::vector<std::string>{"wire", "participants", "reposition", "participants"}));
}

TEST_F(HotkeySyncCoordinatorTest, PhaseChangesUpdateAutoHideBeforeTheRouter) {
  struct Case {
    bool attached;
    bool working;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {true, true, {"autoHide working", "router phases"}},
      {true, false, {"autoHide idle", "router phases"}},
      {false, true, {"router phases"}},
  };
  coordinator->install();
  for (const auto& testCase : cases) {
    attached = testCase.attached;
    surface.working = testCase.working;
    journal.clear();
    phasesChanged();
    loop.runPending();
    EXPECT_EQ(journal, testCase.journal) << "attached " << testCase.attached << " working " << testCase.working;
  }
}

TEST_F(HotkeySyncCoordinatorTest, ABurstOfPhaseChangesIsHandledOnceAfterTheTurnWithTheLastState) {
  coordinator->install();
  journal.clear();
  for (const bool working : {true, false, true, false}) {
    surface.working = working;
    phasesChanged();
  }
  EXPECT_TRUE(journal.empty());
  loop.runPending();
  EXPECT_EQ(journal, (std::vector<std::string>{"autoHide idle", "router phases"}));

  journal.clear();
  phasesChanged();
  loop.runPending();
  EXPECT_EQ(journal, (std::vector<std::string>{"autoHide idle", "router phases"}));
}

TEST_F(HotkeySyncCoordinatorTest, PhaseChangesNotYetHandledAreDroppedByStopOrRelease) {
  coordinator->install();
  journal.clear();
  phasesChanged();
  coordinator->stop();
  loop.runPending();
  EXPECT_TRUE(journal.empty());

  coordinator->install();
  phasesChanged();
  coordinator.reset();
  journal.clear();
  loop.runPending();
  EXPECT_TRUE(journal.empty());
}

TEST_F(HotkeySyncCoordinatorTest, StopLetsGoOfEverythingAndInstallRegistersAfresh) {
  coordinator->install();
  coordinator->stop();
  EXPECT_FALSE(phasesChanged);
  journal.clear();
  events.emitVisibleContentChanged();
  events.emitToastVisibilityChanged();
  EXPECT_TRUE(journal.empty());

  activeSessions = 1;
  coordinator->install();
  events.emitVisibleContentChanged();
  phasesChanged();
  loop.runPending();
  EXPECT_EQ(journal, (std::vector<std::string>{"wire", "participants", "autoHide working", "router phases"}));
  EXPECT_EQ(hotkeyCount, 1);
}

TEST_F(HotkeySyncCoordinatorTest, AReleasedCoordinatorsHandlersDoNothing) {
  coordinator->install();
  const auto phases = phasesChanged;
  coordinator.reset();
  journal.clear();
  phases();
  loop.runPending();
  events.emitVisibleContentChanged();
  events.emitToastVisibilityChanged();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace tovix::store
