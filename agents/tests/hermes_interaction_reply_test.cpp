#include "agents/hermes_interaction_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::agents {
namespace {

TEST(HermesInteractionReply, AnsweredIsOneCompleteHttpMessage) {
  EXPECT_EQ(hermesAnsweredReply("Use the blue one"),
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 49\r\nConnection: close\r\n\r\n"
            R"({"status":"answered","answer":"Use the blue one"})");
}

TEST(HermesInteractionReply, ContentLengthCountsBytesAndTextIsEscaped) {
  // 42 characters, 43 bytes.
  EXPECT_EQ(hermesAnsweredReply("\u00e9 \"q\"\n"),
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 43\r\nConnection: close\r\n\r\n"
            "{\"status\":\"answered\",\"answer\":\"\u00e9 \\\"q\\\"\\n\"}");
}

TEST(HermesInteractionReply, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string reply = hermesAnsweredReply("a\xff" "b");
  EXPECT_NE(reply.find(R"("answer":"a)" "\uFFFD" R"(b")"), std::string::npos) << reply;
}

}  // namespace
}  // namespace tovix::agents
