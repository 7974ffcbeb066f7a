#include "server/http_token.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/in_memory_secret_store.h"
#include "server/api_router.h"

namespace tovix::server {
namespace {

TEST(HTTPTokenTest, IsMadeOnceStoredAndReadBackByTheNextRun) {
  platform::InMemorySecretStore store;
  std::string first;
  {
    HTTPToken token(store, "http-api-token");
    std::vector<std::thread> callers;
    std::vector<std::string> seen(8);
    for (int i = 0; i < 8; ++i) callers.emplace_back([&, i] { seen[i] = token.current(); });
    for (auto& caller : callers) caller.join();
    first = seen[0];
    for (const auto& value : seen) EXPECT_EQ(value, first);
  }
  EXPECT_EQ(first.size(), 43u);
  EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_EQ(store.read("com.tovix.desktop.event-bus", "http-api-token").secret, first);
  EXPECT_EQ(HTTPToken(store, "http-api-token").current(), first);
  EXPECT_NE(HTTPToken(store, "hook-token").current(), first);
}

TEST(HTTPTokenTest, AcceptsOnlyTheExactBearerText) {
  platform::InMemorySecretStore store;
  store.write("com.tovix.desktop.event-bus", "http-api-token", "secret");
  HTTPToken token(store, "http-api-token");
  EXPECT_TRUE(token.validate("Bearer secret"));
  for (const std::optional<std::string>& wrong :
       {std::optional<std::string>(), std::optional<std::string>("bearer secret"),
        std::optional<std::string>("Bearer  secret"), std::optional<std::string>("Bearer secreT"),
        std::optional<std::string>("Bearer secret2"), std::optional<std::string>("Basic secret")})
    EXPECT_FALSE(token.validate(wrong)) << wrong.value_or("<none>");
}

TEST(HTTPTokenTest, AnEmptyStoredTokenIsReplaced) {
  platform::InMemorySecretStore store;
  store.write("com.tovix.desktop.event-bus", "http-api-token", "");
  HTTPToken token(store, "http-api-token");
  EXPECT_EQ(token.current().size(), 43u);
  EXPECT_FALSE(token.validate("Bearer "));
}

TEST(AuthorizationHeader, FirstLineNamedAuthorizationWithoutSpaceBeforeTheColon) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"GET /v1/x HTTP/1.1\r\nAuthorization: Bearer t \t", "Bearer t"},
      {"GET /v1/x HTTP/1.1\r\nAUTHORIZATION:Bearer t", "Bearer t"},
      {"GET /v1/x HTTP/1.1\r\nAuthorization : Bearer t", std::nullopt},
      {"GET /v1/x HTTP/1.1\r\nAuthorization: first\r\nAuthorization: second", "first"},
      {"GET /v1/x HTTP/1.1\r\nAuthorization:", ""},
      {"GET /v1/x HTTP/1.1\r\nHost: x", std::nullopt},
  };
  for (const auto& [block, expected] : cases)
    EXPECT_EQ(ApiRouter::extractAuthorizationHeader(block), expected) << block;
}

}  // namespace
}  // namespace tovix::server
