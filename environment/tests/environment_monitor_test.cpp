#include "environment/environment_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"

namespace tovix::environment {
namespace {

// An observer that writes what happens to it into a shared journal and, when
// started, emits the conditions it was given.
class FakeObserver final : public EnvironmentObserver {
 public:
  FakeObserver(std::string name, std::vector<std::string>& journal, std::vector<std::string> emitsOnStart = {})
      : name_(std::move(name)), journal_(journal), emitsOnStart_(std::move(emitsOnStart)) {}

  void setOnInputChanged(OnInputChanged onInputChanged) override { onInputChanged_ = std::move(onInputChanged); }
  void start() override {
    journal_.push_back(name_ + " start");
    for (const auto& condition : emitsOnStart_) emit(condition, true);
  }
  void stop() override { journal_.push_back(name_ + " stop"); }
  void emit(const std::string& condition, const ConditionValue& value) const {
    if (onInputChanged_) onInputChanged_(condition, value);
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
  std::vector<std::string> emitsOnStart_;
  OnInputChanged onInputChanged_;
};

class EnvironmentMonitorTest : public testing::Test {
 protected:
  EnvironmentMonitorTest() {
    std::vector<std::unique_ptr<EnvironmentObserver>> observers;
    auto idle = std::make_unique<FakeObserver>("idle", journal, std::vector<std::string>{"activity::isIdle"});
    auto time = std::make_unique<FakeObserver>("time", journal, std::vector<std::string>{"time::isWeekend"});
    idleObserver = idle.get();
    observers.push_back(std::move(idle));
    observers.push_back(std::move(time));
    monitor = EnvironmentMonitor::make(std::move(observers));
  }

  void consume() {
    monitor->setOnInputChanged([this](const std::string& name, const ConditionValue& value) {
      journal.push_back("consumer " + name + " " + EnvironmentMonitor::describe(value));
    });
  }

  std::vector<std::string> journal;
  std::vector<std::string> lines;
  platform::LogCapture capture{[this](platform::LogStream, const std::string& line) { lines.push_back(line); }};
  FakeObserver* idleObserver = nullptr;
  std::shared_ptr<EnvironmentMonitor> monitor;
};

TEST_F(EnvironmentMonitorTest, StartsObserversInOrderAndForwardsWhatTheyEmitWhileStarting) {
  consume();
  monitor->start();
  EXPECT_EQ(journal, (std::vector<std::string>{"idle start", "consumer activity::isIdle true", "time start",
                                               "consumer time::isWeekend true"}));
  EXPECT_EQ(lines, (std::vector<std::string>{"[EnvMon] starting all observers…", "[EnvMon] activity::isIdle = true",
                                             "[EnvMon] time::isWeekend = true", "[EnvMon] all 2 observers started"}));
}

TEST_F(EnvironmentMonitorTest, StartAndStopOnlyChangeTheGroupOnce) {
  monitor->stop();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(lines.empty());
  monitor->start();
  monitor->start();
  monitor->stop();
  monitor->stop();
  EXPECT_EQ(journal, (std::vector<std::string>{"idle start", "time start", "idle stop", "time stop"}));
  EXPECT_EQ(lines.back(), "[EnvMon] all observers stopped");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[EnvMon] all observers stopped"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[EnvMon] all 2 observers started"), 1);
}

TEST_F(EnvironmentMonitorTest, ConditionsWithoutAConsumerAreLoggedAndAfterStopStillForwarded) {
  monitor->start();
  EXPECT_EQ(journal, (std::vector<std::string>{"idle start", "time start"}));
  EXPECT_EQ(lines.at(1), "[EnvMon] activity::isIdle = true");

  monitor->stop();
  consume();
  idleObserver->emit("activity::isIdle", false);
  EXPECT_EQ(journal.back(), "consumer activity::isIdle false");
}

TEST_F(EnvironmentMonitorTest, ConsumerGetsTheValueUnchangedWhileTheLogRoundsIt) {
  std::vector<ConditionValue> received;
  monitor->setOnInputChanged([&](const std::string&, const ConditionValue& value) { received.push_back(value); });
  monitor->start();
  received.clear();
  idleObserver->emit("music::confidence", 0.356);
  EXPECT_EQ(lines.back(), "[EnvMon] music::confidence = 0.36");
  EXPECT_EQ(received, (std::vector<ConditionValue>{0.356}));
}

TEST(EnvironmentMonitorRelease, AReleasedMonitorIgnoresWhatItsObserversStillSend) {
  // Hands the callback it is given to the test, which outlives the monitor.
  struct KeepingObserver final : EnvironmentObserver {
    explicit KeepingObserver(OnInputChanged& into) : kept(into) {}
    void setOnInputChanged(OnInputChanged callback) override { kept = std::move(callback); }
    void start() override {}
    void stop() override {}
    OnInputChanged& kept;
  };
  OnInputChanged kept;
  std::vector<std::unique_ptr<EnvironmentObserver>> observers;
  observers.push_back(std::make_unique<KeepingObserver>(kept));
  auto monitor = EnvironmentMonitor::make(std::move(observers));
  int consumed = 0;
  monitor->setOnInputChanged([&](const std::string&, const ConditionValue&) { ++consumed; });
  monitor->start();
  monitor.reset();

  std::vector<std::string> lines;
  const platform::LogCapture capture{[&](platform::LogStream, const std::string& line) { lines.push_back(line); }};
  kept("activity::isIdle", true);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(consumed, 0);
}

TEST(EnvironmentMonitorDescribe, RendersValuesForTheLog) {
  const std::vector<std::pair<ConditionValue, std::string>> cases = {
      {true, "true"},
      {false, "false"},
      {3.0, "3"},
      {-1.0, "-1"},
      {0.35, "0.35"},
      {0.356, "0.36"},
      {1e19, "10000000000000000000.00"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(EnvironmentMonitor::describe(value), text);
}

}  // namespace
}  // namespace tovix::environment
