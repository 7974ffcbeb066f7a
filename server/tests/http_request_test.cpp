#include "server/http_request.h"

#include <gtest/gtest.h>

namespace tovix::server {
namespace {

TEST(HttpFraming, KnowsWhenARequestIsWhole) {
  const RequestLimits limits{.maxHeaderBytes = 100, .maxBodyBytes = 50};
  struct Case {
    std::string bytes;
    FramingState expected;
  };
  const Case cases[] = {
      {"GET /health HTTP/1.1\r\n", FramingState::incomplete},
      {"GET /health HTTP/1.1\r\n\r\n", FramingState::complete},
      {"GET /x HTTP/1.1\r\nContent-Length: 10\r\n\r\n", FramingState::complete},
      {"POST /hook HTTP/1.1\r\n\r\n", FramingState::complete},
      {"POST /hook HTTP/1.1\r\ncontent-length: 4\r\n\r\nabc", FramingState::incomplete},
      {"POST /hook HTTP/1.1\r\ncontent-length: 4\r\n\r\nabcd", FramingState::complete},
      {"POST /hook HTTP/1.1\r\nContent-Length: ten\r\n\r\n", FramingState::complete},
      {"POST /hook HTTP/1.1\r\nContent-Length: -4\r\n\r\n", FramingState::complete},
      {"POST /hook HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 9\r\n\r\nab", FramingState::complete},
      {"POST /hook\xff HTTP/1.1\r\n\r\n", FramingState::incomplete},
      {"POST /hook HTTP/1.1\r\nContent-Length: 51\r\n\r\n", FramingState::tooLarge},
      {"POST /hook HTTP/1.1\r\nX: " + std::string(100, 'x') + "\r\n\r\n", FramingState::tooLarge},
      {"POST /hook HTTP/1.1\r\nX: " + std::string(100, 'x'), FramingState::tooLarge},
  };
  for (const auto& c : cases) EXPECT_EQ(framingState(c.bytes, limits), c.expected) << c.bytes;
}

TEST(HttpFraming, ContentLengthReadsOneSignedDecimal) {
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"X\r\nContent-Length: 12", 12}, {"X\r\n content-LENGTH :\t+7 ", 7}, {"X\r\nContent-Length: -3", -3},
      {"X\r\nContent-Length: 1.5", std::nullopt}, {"X\r\nContent-Length: +-1", std::nullopt},
      {"X\r\nContent-Length: 99999999999999999999", std::nullopt}, {"X\r\nHost: y", std::nullopt},
  };
  for (const auto& [block, expected] : cases) EXPECT_EQ(contentLength(block), expected) << block;
}

TEST(HttpFraming, BodyIsCutAtContentLength) {
  const std::pair<std::string, std::string> cases[] = {
      {"POST /hook HTTP/1.1\r\nContent-Length: 4\r\n\r\n0123456789", "0123"},
      {"POST /hook HTTP/1.1\r\ncontent-length: 10\r\n\r\n0123", "0123"},
      {"POST /hook HTTP/1.1\r\nContent-Length: abc\r\n\r\n0123", "0123"},
      {"POST /hook HTTP/1.1\r\n\r\n", ""},
  };
  for (const auto& [bytes, body] : cases) {
    const auto request = frameRequest(bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, body);
    EXPECT_EQ(request->firstLine, "POST /hook HTTP/1.1");
  }
  EXPECT_FALSE(frameRequest("POST /hook HTTP/1.1\r\n"));
}

}  // namespace
}  // namespace tovix::server
