#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/app_health_snapshot_store.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {

// Holds posted jobs until the test runs them, in any order.
class HeldQueue final : public platform::WorkQueue {
 public:
  void post(platform::Job job) override { jobs_.push_back(std::move(job)); }
  std::size_t size() const { return jobs_.size(); }
  // Runs the job posted `index`-th among those still held.
  void run(std::size_t index) {
    auto job = std::move(jobs_.at(index));
    jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(index));
    job();
  }
  void runAll() {
    while (!jobs_.empty()) run(0);
  }

 private:
  std::vector<platform::Job> jobs_;
};

// A probe that answers what `answer` returns, or throws what it throws, and
// keeps the reasons it was asked with.
class FakeProbe final : public AppHealthProbe {
 public:
  using Answer = std::function<AppHealthSnapshot(AppHealthRefreshReason)>;

  FakeProbe(std::string appId, Answer answer) : answer(std::move(answer)), appId_(std::move(appId)) {}

  const std::string& appId() const override { return appId_; }
  AppHealthSnapshot snapshot(AppHealthRefreshReason reason) override {
    reasons.push_back(reason);
    return answer(reason);
  }

  Answer answer;
  std::vector<AppHealthRefreshReason> reasons;

 private:
  std::string appId_;
};

class RecordingRecorder final : public AppHealthAnalyticsRecording {
 public:
  void recordAppHealthRefresh(const AppHealthRefreshSummary& summary) override { summaries.push_back(summary); }
  std::vector<AppHealthRefreshSummary> summaries;
};

// 2025-06-15T15:06:40Z
inline constexpr platform::Date kStart = 1'750'000'000.0;

// A store over the probes of "claude-code" and "codex", whose answers the
// tests set, on a manual loop; probes run when the test runs `background`.
class AppHealthStoreTest : public ::testing::Test {
 protected:
  AppHealthStoreTest() { store = makeStore(2.0); }

  std::unique_ptr<AppHealthSnapshotStore> makeStore(double probeTimeout) {
    return std::make_unique<AppHealthSnapshotStore>(
        AppHealthSnapshotStore::Dependencies{.probes = {claude, codex},
                                             .probeTimeout = probeTimeout,
                                             .analytics = recorder,
                                             .breadcrumbs = breadcrumbs,
                                             .main = loop,
                                             .background = background,
                                             .clock = loop.clock()});
  }

  // A probe's own answer, checked now and taking `duration` seconds.
  FakeProbe::Answer answering(std::string appId, SystemAppOverviewStatus status, double duration = 0.25) {
    return [this, appId, status, duration](AppHealthRefreshReason reason) {
      return AppHealthSnapshot{.appId = appId,
                               .status = status,
                               .phase = AppHealthPhase::succeeded,
                               .checkedAt = loop.clock().now(),
                               .duration = duration,
                               .reason = reason,
                               .diagnostics = {{"hook_registered", "true"}}};
    };
  }

  // Runs the probes that were started, then hands their answers to the store.
  void answerProbes() {
    background.runAll();
    loop.runPending();
  }

  // The app health breadcrumbs marked so far, without their times.
  std::vector<std::string> marks() const {
    static constexpr std::string_view kPrefix = "[diagnostic] ";
    std::vector<std::string> marks;
    for (const auto& line : log.lines()) {
      if (!line.starts_with(kPrefix)) continue;
      const auto event = line.substr(line.find(' ', kPrefix.size()) + 1);
      if (event.starts_with("app_health.")) marks.push_back(event);
    }
    return marks;
  }

  std::size_t countMarks(std::string_view event) const {
    std::size_t count = 0;
    for (const auto& mark : marks()) count += mark.starts_with(std::string(event) + " ") || mark == event;
    return count;
  }

  const AppHealthSnapshot& snapshot(const std::string& appId) const { return store->snapshotsById().at(appId); }

  platform::testing::TempFolder folder;
  platform::testing::CapturedLog log;
  platform::ManualLoop loop{kStart};
  HeldQueue background;
  DiagnosticBreadcrumbs breadcrumbs{folder.path(), loop.clock(), loop};
  std::shared_ptr<RecordingRecorder> recorder = std::make_shared<RecordingRecorder>();
  std::shared_ptr<FakeProbe> claude =
      std::make_shared<FakeProbe>("claude-code", answering("claude-code", SystemAppOverviewStatus::connected));
  std::shared_ptr<FakeProbe> codex =
      std::make_shared<FakeProbe>("codex", answering("codex", SystemAppOverviewStatus::disconnected));
  std::unique_ptr<AppHealthSnapshotStore> store;
};

}  // namespace tovix::diagnostics
