#include "apps/workwithme/work_with_me_panel_state.h"

#include <gtest/gtest.h>

#include "agents/any_codable.h"
#include "apps/workwithme/work_with_me_panel_surface_props.h"
#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using PanelState = WorkWithMePanelState;

PanelState fullState() {
  PanelState state;
  state.phase = PanelState::Phase::running;
  state.mascotName = "Pim";
  state.lastFlow = WorkFlow::writing();
  state.activities = {{WorkActivity::write, "Write", true}, {WorkActivity::other, "Your own", false}};
  state.running = PanelState::Running{"Pim is writing with you", "Step 1 of 2", "Next: edit 8 min",
                                 1'750'000'000.123, 1'750'000'720.123, PanelState::Tone::rest, 1'750'000'100.5};
  state.summary = "Done.";
  return state;
}

TEST(WorkWithMePanelStateTest, RoundTripsThroughJsonAndAnyCodable) {
  const PanelState state = fullState();
  EXPECT_EQ(nlohmann::json(state).get<PanelState>(), state);
  const auto value = agents::AnyCodable::fromEncodable(state);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->decoded<PanelState>(), state);
  EXPECT_DOUBLE_EQ(nlohmann::json(state)["running"]["startsAt"].get<double>(), 1'750'000'000.123 - 978'307'200);

  PanelState bare;
  bare.mascotName = "your mascot";
  const nlohmann::json json = bare;
  EXPECT_EQ(json.size(), 3u);
  EXPECT_TRUE(json.contains("phase") && json.contains("mascotName") && json.contains("activities"));
  EXPECT_EQ(json.get<PanelState>(), bare);

  PanelState unpaused = state;
  unpaused.running->pausedAt.reset();
  EXPECT_NE(unpaused, state);
}

TEST(WorkWithMePanelStateTest, StrictDecoding) {
  nlohmann::json json = fullState();
  json["running"]["pausedAt"] = nullptr;
  json["version"] = 3;
  json["running"]["startsAt"] = 5;
  const PanelState read = json.get<PanelState>();
  EXPECT_EQ(read.running->pausedAt, std::nullopt);
  EXPECT_EQ(read.running->startsAt, 978'307'205);

  const auto broken = [&](auto edit) {
    nlohmann::json copy = fullState();
    edit(copy);
    return copy;
  };
  for (const nlohmann::json& bad : {
           broken([](nlohmann::json& j) { j["phase"] = "paused"; }),
           broken([](nlohmann::json& j) { j.erase("mascotName"); }),
           broken([](nlohmann::json& j) { j.erase("activities"); }),
           broken([](nlohmann::json& j) { j["activities"][0]["id"] = "nap"; }),
           broken([](nlohmann::json& j) { j["activities"][0].erase("ready"); }),
           broken([](nlohmann::json& j) { j["running"]["tone"] = "calm"; }),
           broken([](nlohmann::json& j) { j["running"].erase("endsAt"); }),
           broken([](nlohmann::json& j) { j["mascotName"] = 4; }),
       }) {
    EXPECT_THROW(bad.get<PanelState>(), platform::DecodingError) << bad.dump();
  }
}

TEST(WorkWithMePanelStateTest, PropsCarryTheStateUnderOneKey) {
  const PanelState state = fullState();
  const auto props = workWithMePanelProps(state);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(workWithMePanelState(props), state);
  EXPECT_EQ(workWithMePanelState({}), std::nullopt);

  nlohmann::json noActivities = state;
  noActivities.erase("activities");
  EXPECT_EQ(workWithMePanelState({{"state", agents::AnyCodable::fromJson(noActivities)}}), std::nullopt);

  nlohmann::json runningWithoutStep = state;
  runningWithoutStep.erase("running");
  const auto read = workWithMePanelState({{"state", agents::AnyCodable::fromJson(runningWithoutStep)}});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->phase, PanelState::Phase::running);
  EXPECT_EQ(read->running, std::nullopt);
}

}  // namespace
}  // namespace tovix::apps
