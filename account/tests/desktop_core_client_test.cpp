#include "account/desktop_core_client.h"

#include <gtest/gtest.h>

#include "account/app_defaults.h"
#include "account/desktop_client_metadata.h"
#include "account/testing/storage_fixture.h"
#include "platform/curl_http_client.h"
#include "platform/http_response.h"
#include "platform/manual_loop.h"
#include "platform/testing/loopback_http_server.h"

namespace tovix::account {
namespace {

class DesktopCoreClientTest : public ::testing::Test, protected testing::StorageFixture {
 protected:
  DesktopCoreClientTest() { registerAppDefaults(*defaults); }

  // Runs `perform` to its end; the transfer runs on the loop as well.
  platform::Outcome<DesktopCoreClientResponse> send(const std::string& origin, const std::string& path) {
    platform::Outcome<DesktopCoreClientResponse> result;
    const DesktopCoreClient client(origin, *defaults, http, loop);
    platform::spawn(loop,
                    client.perform("POST", path, std::string(R"({"ids":[1]})"), "application/json",
                                   {{"Authorization", "Bearer caller"}}, "secret", "DEVICE"),
                    [&](platform::Outcome<DesktopCoreClientResponse> outcome) { result = std::move(outcome); });
    loop.runPending();
    return result;
  }

  platform::ManualLoop loop;
  platform::CurlHttpClient http;

  platform::HttpClientRequest request(const std::string& method, const std::string& path,
                                      const std::optional<std::string>& body = std::nullopt,
                                      const std::map<std::string, std::string>& headers = {}) {
    return DesktopCoreClient("https://service.example", *defaults, http, loop)
        .makeRequest(method, path, body, "application/json", headers, "secret", "DEVICE");
  }
};

TEST_F(DesktopCoreClientTest, SignsTheRequestWithTheIdentityHeadersLast) {
  auto signed_ = request("get", "/api/desktop/assistant/mascots/names?ids=a,b", std::string("{}"),
                         {{"authorization", "Bearer other"}, {"Content-Type", "text/plain"}, {"X-Extra", "1"}});
  EXPECT_EQ(signed_.method, "get");
  EXPECT_EQ(signed_.timeoutSeconds, 180);
  EXPECT_EQ(signed_.url, "https://service.example/api/desktop/assistant/mascots/names?ids=a,b");
  EXPECT_EQ(signed_.body, "{}");
  EXPECT_EQ(*signed_.header("Content-Type"), "text/plain");
  EXPECT_EQ(*signed_.header("Authorization"), "Bearer secret");
  EXPECT_EQ(*signed_.header("X-Tovix-Device-ID"), "DEVICE");
  EXPECT_EQ(*signed_.header("X-Tovix-Desktop-Version"), DesktopClientMetadata::version());
  EXPECT_EQ(*signed_.header("X-Tovix-Desktop-Build"), DesktopClientMetadata::build());
  EXPECT_EQ(*signed_.header("X-Tovix-Desktop-Capabilities"),
            "desktop_authorization_v1,mascot_delivery_v1,owned_mascots_v1");
  EXPECT_EQ(*signed_.header("X-Tovix-Analytics-Enabled"), "true");
  EXPECT_EQ(signed_.headers.size(), 8u) << "one header per name";

  defaults->set("analytics_enabled", false);
  const auto posted = request("POST", "/api/desktop/assistant/mascots/resolve", std::string());
  EXPECT_TRUE(posted.body.empty());
  EXPECT_FALSE(posted.header("Content-Type"));
  EXPECT_EQ(*posted.header("X-Tovix-Analytics-Enabled"), "false");
}

TEST_F(DesktopCoreClientTest, RefusesPathsThatLeaveTheAssistantRoutes) {
  for (const std::string path :
       {"/api/desktop/mascots", "/api/desktop/assistant/../pair/unpair", "/api/desktop/assistant/./x",
        "/api/desktop/assistant/%2e%2E/pair", "/api/desktop/assistant/.%2e", "/api/desktop/assistant/a%2f..%2Fb",
        "/api/desktop/assistant/a\\..", "/api/desktop/assistant/a b", "/api/desktop/assistant/x/.."}) {
    try {
      request("GET", path);
      ADD_FAILURE() << path;
    } catch (const DesktopCoreClientError& error) {
      EXPECT_EQ(error.kind(), DesktopCoreClientError::Kind::invalidURL) << path;
      EXPECT_STREQ(error.what(), "The Tovix request URL is invalid.");
    }
  }
  EXPECT_NO_THROW(request("GET", "/api/desktop/assistant/mascots/..name?q=../x"));
}

TEST_F(DesktopCoreClientTest, AcceptsOnlyHttpsOrLoopbackHttpOrigins) {
  const auto make = [&](const std::string& base) {
    return DesktopCoreClient(base, *defaults, http, loop)
        .makeRequest("GET", "/api/desktop/assistant/x", std::nullopt, "", {}, "c", "d");
  };
  for (const std::string base :
       {"https://a.example", "http://127.0.0.1:8080", "http://localhost", "HTTPS://A.EXAMPLE"}) {
    EXPECT_NO_THROW(make(base)) << base;
  }
  for (const std::string base : {"http://a.example", "http://localhost.evil.example", "https://", "https://a.example/",
                                 "ftp://a.example", "https://user@a.example"}) {
    EXPECT_THROW(make(base), DesktopCoreClientError) << base;
  }
}

TEST_F(DesktopCoreClientTest, PerformSendsTheSignedRequestAndReturnsEveryStatus) {
  platform::testing::LoopbackHttpServer server(platform::jsonResponse("401 Unauthorized", R"({"error":"expired"})"));
  auto outcome = send(server.origin(), "/api/desktop/assistant/mascots/resolve");
  const auto response = outcome.take();
  EXPECT_EQ(response.statusCode, 401);
  EXPECT_EQ(response.data, R"({"error":"expired"})");

  const auto& request = server.request();
  EXPECT_TRUE(request.starts_with("POST /api/desktop/assistant/mascots/resolve HTTP/1.1\r\n")) << request;
  for (const char* line :
       {"Authorization: Bearer secret\r\n", "X-Tovix-Device-ID: DEVICE\r\n",
        "X-Tovix-Desktop-Capabilities: desktop_authorization_v1,mascot_delivery_v1,owned_mascots_v1\r\n",
        "X-Tovix-Analytics-Enabled: true\r\n", "Content-Type: application/json\r\n"}) {
    EXPECT_NE(request.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(request.find("Bearer caller"), std::string::npos);
  EXPECT_TRUE(request.ends_with("\r\n\r\n{\"ids\":[1]}"));
}

TEST_F(DesktopCoreClientTest, PerformMapsFailures) {
  platform::testing::LoopbackHttpServer server("not http at all\n");
  const auto isKind = [](platform::Outcome<DesktopCoreClientResponse> outcome, DesktopCoreClientError::Kind kind) {
    try {
      outcome.take();
    } catch (const DesktopCoreClientError& error) {
      return error.kind() == kind;
    } catch (const platform::HttpTransferError&) {
    }
    return false;
  };
  EXPECT_TRUE(isKind(send(server.origin(), "/api/desktop/mascots"), DesktopCoreClientError::Kind::invalidURL));
  EXPECT_TRUE(isKind(send(server.origin(), "/api/desktop/assistant/x"), DesktopCoreClientError::Kind::invalidResponse));
  EXPECT_FALSE(server.request().empty());

  std::string closedOrigin;
  {
    platform::testing::LoopbackHttpServer closed("");
    closedOrigin = closed.origin();
  }
  EXPECT_THROW(send(closedOrigin, "/api/desktop/assistant/x").take(), platform::HttpTransferError);
}

}  // namespace
}  // namespace tovix::account
