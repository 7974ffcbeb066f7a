#include <gtest/gtest.h>

#include "agents/connectors/grok_acp_permission_transport.h"
#include "agents/connectors/grok_acp_plan_transport.h"
#include "agents/connectors/grok_acp_question_transport.h"
#include "agents/connectors/tests/fake_grok_agent.h"
#include "platform/manual_loop.h"

namespace tovix::agents {
namespace {

using control::PermissionDecision;
using nlohmann::json;

json option(const std::string& kind, std::optional<std::string> id = std::nullopt) {
  json option = {{"kind", kind}, {"name", kind}};
  option["optionId"] = id.value_or("id-" + kind);
  return option;
}

json selected(const std::string& optionID) { return {{"outcome", {{"outcome", "selected"}, {"optionId", optionID}}}}; }
const json kPermissionCancelled = {{"outcome", {{"outcome", "cancelled"}}}};

TEST(GrokACPPermissionTransportTest, ChoosesTheOptionThatFitsTheDecision) {
  const json allowOnceAlwaysReject = {option("allow_once"), option("allow_always"), option("reject_once")};
  const json rejectAlwaysAllowOnce = {option("reject_always"), option("allow_once")};
  const json prefixedOnly = {option("reject_for_now"), option("allow_for_session")};
  const json chosenWithoutID = {{{"kind", "allow_once"}}, option("allow_always")};
  struct Case {
    json options;
    PermissionDecision decision;
    bool preferPersistent;
    json result;
  };
  const Case cases[] = {
      {allowOnceAlwaysReject, PermissionDecision::allow, false, selected("id-allow_once")},
      {allowOnceAlwaysReject, PermissionDecision::allow, true, selected("id-allow_always")},
      {allowOnceAlwaysReject, PermissionDecision::deny, false, selected("id-reject_once")},
      {rejectAlwaysAllowOnce, PermissionDecision::deny, true, selected("id-reject_always")},
      {rejectAlwaysAllowOnce, PermissionDecision::allow, true, selected("id-allow_once")},
      {prefixedOnly, PermissionDecision::allow, true, selected("id-allow_for_session")},
      {prefixedOnly, PermissionDecision::deny, false, selected("id-reject_for_now")},
      {json{option("reject_once")}, PermissionDecision::allow, false, kPermissionCancelled},
      {chosenWithoutID, PermissionDecision::allow, false, kPermissionCancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.dump() + (c.decision == PermissionDecision::allow ? " allow" : " deny"));
    EXPECT_EQ(GrokACPPermissionTransport::result(c.options, c.decision, c.preferPersistent), c.result);
  }
}

TEST(GrokACPQuestionTransportTest, AnswersWithTheChosenLabelsOrTheUsersOwnText) {
  const auto question = [](const std::string& text, bool multiSelect) {
    return json{{"question", text},
                {"options", {{{"label", "Red"}}, {{"label", "Blue"}}, {{"description", "no label"}}, "odd"}},
                {"multiSelect", multiSelect}};
  };
  struct Case {
    json questions;
    json rawAnswers;
    json result;
  };
  const Case cases[] = {
      {json::array({question("Q", false)}), {{"Q", "Blue"}}, {{"outcome", "accepted"}, {"answers", {{"Q", {"Blue"}}}}}},
      {json::array({question("Q", false)}),
       {{"Q", "Blue, Red"}},
       {{"outcome", "accepted"}, {"answers", {{"Q", {"Other"}}}}, {"annotations", {{"Q", {{"notes", "Blue, Red"}}}}}}},
      {json::array({question("Q", true)}),
       {{"Q", "Blue, Green, Red"}},
       {{"outcome", "accepted"}, {"answers", {{"Q", {"Blue", "Red"}}}}}},
      {json::array({question("Q", true)}),
       {{"Q", "Green"}},
       {{"outcome", "accepted"}, {"answers", {{"Q", {"Other"}}}}, {"annotations", {{"Q", {{"notes", "Green"}}}}}}},
      // Unanswered, blank and textless questions are left out.
      {{question("Q", false), question("R", false), {{"options", json::array()}}},
       {{"R", ""}, {"Q", "Red"}},
       {{"outcome", "accepted"}, {"answers", {{"Q", {"Red"}}}}}},
      // A later question with the same text wins, notes and all.
      {{question("Q", false), question("Q", true)},
       {{"Q", "Red, Blue"}},
       {{"outcome", "accepted"}, {"answers", {{"Q", {"Red", "Blue"}}}}}},
      {json::array({question("Q", false)}), json::object(), {{"outcome", "accepted"}, {"answers", json::object()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rawAnswers.dump());
    EXPECT_EQ(GrokACPQuestionTransport::acceptedResult(c.questions, c.rawAnswers), c.result);
  }
}

// The transports as the interaction layer drives them, with what reaches the
// agent.
class GrokACPTransportTest : public ::testing::Test {
 protected:
  GrokACPTransportTest() {
    platform::spawn(loop, bridge->start());
    loop.runPending();
    agent.reply(1);
    loop.runPending();
  }
  ~GrokACPTransportTest() override {
    bridge->stop();
    loop.runPending();
  }

  // The results that reached the agent.
  std::vector<json> results() {
    loop.runPending();
    std::vector<json> results;
    for (const auto& message : agent.received()) {
      if (message.contains("result")) results.push_back(message["result"]);
    }
    return results;
  }

  platform::ManualLoop loop;
  testing::FakeGrokAgent agent;
  std::shared_ptr<GrokACPBridge> bridge = GrokACPBridge::create(
      {.executable = "/opt/grok", .queue = loop, .main = loop, .launch = agent.launcher(), .appVersion = "1"});
  GrokACPRequestID id{"r-1"};
};

TEST_F(GrokACPTransportTest, EachKindTurnsAnswersIntoItsResult) {
  const json options = {option("allow_once"), option("allow_always"), option("reject_once")};
  const json questions = json::array({{{"question", "Q"}, {"options", {{{"label", "A"}}}}, {"multiSelect", false}}});
  using Send = std::function<bool(control::ResponseTransport&)>;
  const Send allow = [](auto& t) { return t.sendDecision(PermissionDecision::allow); };
  const Send deny = [](auto& t) { return t.sendDecision(PermissionDecision::deny); };
  const Send denyChoice = [](auto& t) { return t.sendChoice("Deny", "why"); };
  const Send permissions = [](auto& t) { return t.sendAllowWithUpdatedPermissions(json::array({{{"type", "x"}}})); };
  const Send cancel = [](auto& t) {
    t.cancel();
    return true;
  };
  const auto input = [](json value) -> Send { return [value](auto& t) { return t.sendAllowWithUpdatedInput(value); }; };
  const auto permission = [&] { return std::make_shared<GrokACPPermissionTransport>(bridge, id, options); };
  const auto question = [&] { return std::make_shared<GrokACPQuestionTransport>(bridge, id, questions); };
  const auto plan = [&] { return std::make_shared<GrokACPPlanTransport>(bridge, id); };
  struct Case {
    std::string name;
    std::function<std::shared_ptr<control::ResponseTransport>()> make;
    Send send;
    std::optional<json> result;
  };
  const Case cases[] = {
      {"permission allow", permission, allow, selected("id-allow_once")},
      {"permission deny by choice", permission, denyChoice, selected("id-reject_once")},
      {"permission input", permission, input({{"command", "ls"}}), selected("id-allow_once")},
      {"permission rules", permission, permissions, selected("id-allow_always")},
      {"permission cancel", permission, cancel, kPermissionCancelled},
      {"question allow", question, allow, std::nullopt},
      {"question rules", question, permissions, std::nullopt},
      {"question deny", question, deny, json{{"outcome", "cancelled"}}},
      {"question answers", question, input({{"answers", {{"Q", "A"}}}}),
       json{{"outcome", "accepted"}, {"answers", {{"Q", {"A"}}}}}},
      {"question answers not all text", question, input({{"answers", {{"Q", "A"}, {"R", 1}}}}),
       json{{"outcome", "accepted"}, {"answers", json::object()}}},
      {"question cancel", question, cancel, json{{"outcome", "cancelled"}}},
      {"plan allow", plan, allow, json{{"outcome", "approved"}}},
      {"plan rules", plan, permissions, json{{"outcome", "approved"}}},
      {"plan deny", plan, deny, json{{"outcome", "cancelled"}}},
      {"plan feedback", plan, input({{"userFeedback", "  shorter\n"}}),
       json{{"outcome", "cancelled"}, {"feedback", "shorter"}}},
      {"plan blank feedback", plan, input({{"userFeedback", "   "}}), json{{"outcome", "cancelled"}}},
      {"plan cancel", plan, cancel, json{{"outcome", "abandoned"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = results().size();
    auto transport = c.make();
    EXPECT_EQ(c.send(*transport), c.result.has_value());
    EXPECT_EQ(transport->isAlive(), !c.result.has_value());
    const auto sent = results();
    ASSERT_EQ(sent.size(), before + (c.result ? 1 : 0));
    if (c.result) EXPECT_EQ(sent.back(), *c.result);
  }
  EXPECT_EQ(agent.received().back()["id"], "r-1");
}

TEST_F(GrokACPTransportTest, AnswersOnceAndNeverAfterTheAgentSettledTheRequest) {
  int closes = 0;
  auto answered = std::make_shared<GrokACPPlanTransport>(bridge, id);
  answered->onRemoteClose([&] { ++closes; });
  EXPECT_TRUE(answered->sendDecision(PermissionDecision::allow));
  EXPECT_FALSE(answered->sendDecision(PermissionDecision::deny));
  answered->cancel();
  answered->closeFromRemote();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(results().size(), 1u);

  auto settled = std::make_shared<GrokACPQuestionTransport>(bridge, id, json::array());
  settled->onRemoteClose([&] { closes += 10; });
  settled->onRemoteClose([&] { ++closes; });
  settled->closeFromRemote();
  settled->closeFromRemote();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(settled->isAlive());
  EXPECT_FALSE(settled->sendAllowWithUpdatedInput({{"answers", json::object()}}));
  settled->cancel();
  EXPECT_EQ(results().size(), 1u);
  // A handler registered after the end runs at once.
  settled->onRemoteClose([&] { ++closes; });
  EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace tovix::agents
