#include "agents/open_code_interaction_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::agents {
namespace {

constexpr std::string_view kOkHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: ";

std::string okReply(std::string_view body) {
  return std::string(kOkHead) + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
}

TEST(OpenCodeInteractionReply, UnavailableIsAConflictWithItsFixedLength) {
  EXPECT_EQ(openCodeUnavailableReply(),
            "HTTP/1.1 409 Conflict\r\nContent-Type: application/json\r\nContent-Length: 24\r\n"
            "Connection: close\r\n\r\n{\"status\":\"unavailable\"}");
}

TEST(OpenCodeInteractionReply, FixedRepliesAreOkWithCompactBodies) {
  EXPECT_EQ(openCodeDismissedReply(), okReply(R"({"status":"dismissed"})"));
  EXPECT_EQ(openCodeSupersededReply(), okReply(R"({"status":"superseded"})"));
  EXPECT_EQ(openCodePermissionReply(OpenCodePermissionReply::once), okReply(R"({"status":"answered","reply":"once"})"));
  EXPECT_EQ(openCodePermissionReply(OpenCodePermissionReply::always),
            okReply(R"({"status":"answered","reply":"always"})"));
  EXPECT_EQ(openCodePermissionReply(OpenCodePermissionReply::reject),
            okReply(R"({"status":"answered","reply":"reject"})"));
}

TEST(OpenCodeInteractionReply, AnsweredHoldsOneListPerQuestionInRequestOrder) {
  const std::vector<OpenCodeQuestion> questions{
      {.question = "Name?"},
      {.question = "Colors?", .multiple = true},
      {.question = "Skipped?"},
  };
  const std::string reply = openCodeAnsweredReply(
      questions, {{"Colors?", "red, blue"}, {"Name?", " Pim "}, {"Unasked?", "x"}});
  EXPECT_EQ(reply, okReply(R"({"status":"answered","answers":[["Pim"],["red","blue"],[]]})"));
  EXPECT_EQ(openCodeAnsweredReply({}, {}), okReply(R"({"status":"answered","answers":[]})"));
}

TEST(OpenCodeInteractionReply, ContentLengthCountsBytesOfTheBody) {
  const std::string reply = openCodeAnsweredReply({{.question = "Q"}}, {{"Q", "d\u00e9j\u00e0 vu \u2713"}});
  const std::string body = R"({"status":"answered","answers":[["d)" "\u00e9j\u00e0 vu \u2713" R"("]]})";
  EXPECT_EQ(reply, okReply(body));
  EXPECT_NE(reply.find("Content-Length: 51\r\n"), std::string::npos);  // 47 characters, 51 bytes
}

}  // namespace
}  // namespace tovix::agents
