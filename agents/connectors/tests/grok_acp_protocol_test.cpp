#include "agents/connectors/grok_acp_protocol.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

using nlohmann::json;

TEST(GrokACPProtocolTest, TakesUpTheThreeRequestKindsInEitherForm) {
  const json params = {{"sessionId", "s"}};
  const json inner = {{"planContent", "p"}};
  struct Case {
    json message;
    std::optional<std::string> method;
    json params;
  };
  const Case cases[] = {
      {{{"id", 3}, {"method", "x.ai/ask_user_question"}, {"params", params}}, "x.ai/ask_user_question", params},
      {{{"id", "a"}, {"method", "session/request_permission"}, {"params", params}},
       "session/request_permission",
       params},
      {{{"id", 4}, {"method", "_x.ai/ask_user_question"}, {"params", params}}, "x.ai/ask_user_question", params},
      {{{"id", 5}, {"method", "_x.ai/ext"}, {"params", {{"method", "x.ai/exit_plan_mode"}, {"params", inner}}}},
       "x.ai/exit_plan_mode", inner},
      // The inner method is not unwrapped again.
      {{{"id", 6}, {"method", "_x.ai/ext"}, {"params", {{"method", "_x.ai/exit_plan_mode"}, {"params", inner}}}},
       std::nullopt, {}},
      {{{"id", 7}, {"method", "session/update"}, {"params", params}}, std::nullopt, {}},
      {{{"id", 1.5}, {"method", "x.ai/ask_user_question"}, {"params", params}}, std::nullopt, {}},
      {{{"method", "x.ai/ask_user_question"}, {"params", params}}, std::nullopt, {}},
      {{{"id", 8}, {"method", "x.ai/ask_user_question"}, {"params", json::array()}}, std::nullopt, {}},
      {json::array(), std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.dump());
    const auto interaction = GrokACPProtocol::interaction(c.message);
    ASSERT_EQ(interaction.has_value(), c.method.has_value());
    if (!interaction) continue;
    EXPECT_EQ(interaction->method, *c.method);
    EXPECT_EQ(interaction->params, c.params);
    EXPECT_EQ(interaction->requestID.toJson(), c.message["id"]);
  }
}

TEST(GrokACPProtocolTest, ReadsTheToolCallOfASettledInteraction) {
  const auto notification = [](json update, std::string method = "x.ai/session_notification") {
    return json{{"method", method}, {"params", {{"sessionId", "s"}, {"update", std::move(update)}}}};
  };
  const json resolved = {{"sessionUpdate", "interaction_resolved"}, {"tool_call_id", "t1"}};
  struct Case {
    json message;
    std::optional<std::string> toolCallID;
  };
  const Case cases[] = {
      {notification(resolved), "t1"},
      {notification(resolved, "_x.ai/session_notification"), "t1"},
      {json{{"method", "_x.ai/n"},
            {"params", {{"method", "x.ai/session_notification"}, {"params", {{"update", resolved}}}}}},
       "t1"},
      {notification({{"sessionUpdate", "tool_call_update"}, {"tool_call_id", "t1"}}), std::nullopt},
      {notification({{"sessionUpdate", "interaction_resolved"}, {"tool_call_id", 3}}), std::nullopt},
      {notification(resolved, "session/update"), std::nullopt},
      {notification("interaction_resolved"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.dump());
    EXPECT_EQ(GrokACPProtocol::resolvedToolCallID(c.message), c.toolCallID);
  }
}

}  // namespace
}  // namespace tovix::agents
