#include "mascot/behavior/pipeline/event_bus.h"

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"

namespace tovix::mascot {
namespace {

using S = MascotInputStage;

MascotInput input(S stage, std::string name) { return {.timestamp = 1'000, .stage = stage, .name = std::move(name)}; }

class EventBusTest : public ::testing::Test {
 protected:
  // Subscribes a handler that logs "<label> <stage> <name>".
  MascotInputSubscription listen(std::string label, std::optional<S> stage, std::optional<std::string> name) {
    return bus.subscribe(stage, std::move(name), [this, label](const MascotInput& got) {
      received.push_back(label + " " + std::string(rawValue(got.stage)) + " " + got.name);
    });
  }

  diagnostics::testing::RecordingTimeline timeline;
  std::map<std::string, std::int64_t> unread;
  EventBus bus{MascotInputs([this] { return unread; })};
  std::vector<std::string> received;
};

TEST_F(EventBusTest, DeliversToHandlersWhoseStageAndNameMatchInSubscriptionOrder) {
  listen("resolved", S::resolved, std::nullopt);
  listen("wave", std::nullopt, "action::wave");
  listen("any", std::nullopt, std::nullopt);
  listen("Wave", std::nullopt, "action::Wave");
  listen("wave-again", std::nullopt, "action::wave");
  bus.publish(input(S::raw, "action::wave"));
  bus.publish(input(S::resolved, "behavior::rest"));
  EXPECT_EQ(received, (std::vector<std::string>{"wave raw action::wave", "any raw action::wave",
                                                "wave-again raw action::wave", "resolved resolved behavior::rest",
                                                "any resolved behavior::rest"}));
}

TEST_F(EventBusTest, AHandlerThatLeavesDuringDeliveryStopsOnlyItself) {
  std::optional<MascotInputSubscription> self;
  self = bus.subscribe(std::nullopt, std::nullopt, [&](const MascotInput&) {
    received.push_back("self");
    bus.unsubscribe(*self);
  });
  listen("other", std::nullopt, std::nullopt);
  bus.publish(input(S::raw, "motion::slapped"));
  bus.publish(input(S::raw, "motion::slapped"));
  EXPECT_EQ(received, (std::vector<std::string>{"self", "other raw motion::slapped", "other raw motion::slapped"}));
  bus.unsubscribe(*self);  // no longer there: nothing changes
}

TEST_F(EventBusTest, HandlersChangedDuringDeliveryTakeEffectFromTheNextHandlerOn) {
  std::optional<MascotInputSubscription> later;
  bool subscribed = false;
  bus.subscribe(std::nullopt, std::nullopt, [&](const MascotInput& got) {
    received.push_back("first");
    if (subscribed) return;
    subscribed = true;
    bus.unsubscribe(*later);
    // Many new handlers, so the bus's own storage grows while it delivers.
    for (int i = 0; i < 64; ++i) listen("new" + std::to_string(i), std::nullopt, "motion::slapped");
    // A publication from inside a handler reaches the handlers of that moment.
    if (got.name == "motion::slapped") bus.publish(input(S::raw, "nested"));
  });
  later = listen("removed", std::nullopt, std::nullopt);
  listen("after", std::nullopt, std::nullopt);
  bus.publish(input(S::raw, "motion::slapped"));
  EXPECT_EQ(received, (std::vector<std::string>{"first", "first", "after raw nested", "after raw motion::slapped"}))
      << "the removed handler is not called, not even by the publication still running";
  received.clear();
  bus.publish(input(S::raw, "motion::slapped"));
  ASSERT_EQ(received.size(), 66u);
  EXPECT_EQ(received[1], "after raw motion::slapped");
  EXPECT_EQ(received[65], "new63 raw motion::slapped");
}

TEST_F(EventBusTest, OnlyTheLatestInteractionObserverHearsSubmissions) {
  const control::InteractionSubmission submission{.sourceId = "codex-hooks"};
  bus.interactionSubmitted(submission);  // no observer yet: nothing happens
  bus.setOnInteraction([&](const auto&) { received.push_back("first"); });
  bus.setOnInteraction([&](const auto& heard) { received.push_back("second " + heard.sourceId); });
  bus.interactionSubmitted(submission);
  bus.setOnInteraction(nullptr);
  bus.interactionSubmitted(submission);
  EXPECT_EQ(received, (std::vector<std::string>{"second codex-hooks"}));
}

TEST_F(EventBusTest, WritesEachPublicationToTheTimeline) {
  auto requested = input(S::requested, "behavior::working");
  requested.source = "app.one";
  requested.metadata = {{"id", "req-1"}, {"type", "behavior"}};
  bus.publish(requested);
  auto resolved = input(S::resolved, "behavior::working");
  resolved.value = true;
  resolved.metadata = {{"resolved.frame.app_id", "app.one"}, {"resolved.frame.request_id", "req-1"}};
  bus.publish(resolved);
  bus.publish(input(S::raw, "motion::tilting"));

  const auto records = timeline.records("mascot.input.published");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["level"], "detail");
  EXPECT_EQ(records[0]["request_id"], "req-1");
  EXPECT_EQ(records[0]["details"]["metadata_keys"], (nlohmann::json{"id", "type"}));
  EXPECT_EQ(records[0]["details"]["input_source"], "app.one");
  EXPECT_EQ(records[1]["level"], "diagnostic");
  EXPECT_EQ(records[1]["app_id"], "app.one");
  EXPECT_EQ(records[1]["request_id"], "req-1");
  EXPECT_EQ(records[1]["details"]["value"], true);
  EXPECT_FALSE(records[2].contains("request_id"));
  EXPECT_EQ(records[2]["details"], (nlohmann::json{{"stage", "raw"}, {"name", "motion::tilting"}}));
}

TEST_F(EventBusTest, NamedInputsTellWhichSourcesHaveUnreadNotifications) {
  EXPECT_TRUE(bus.inputs().namedInputs().empty());
  unread = {{"claude-code", 2}, {"codex", 0}};
  EXPECT_EQ(bus.inputs().namedInputs(), (std::map<std::string, ConditionValue>{{"claude-code::hasUnread", true},
                                                                               {"codex::hasUnread", false}}));
  EXPECT_EQ(mascotInputStageFromRawValue("Resolved"), std::nullopt);
}

}  // namespace
}  // namespace tovix::mascot
