#include "mascot/store/mascot_name_service.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

#include "account/app_defaults.h"
#include "account/testing/storage_fixture.h"
#include "platform/curl_http_client.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"
#include "platform/testing/loopback_http_server.h"

namespace tovix::mascot {
namespace {

using Names = std::map<std::string, std::string>;
using Kind = MascotNameServiceError::Kind;

// Answers each request with the next scripted reply and keeps the requests.
class ScriptedHttpClient : public platform::HttpClient {
 public:
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    requests.push_back(request);
    if (onRequest) onRequest();
    auto reply = replies.front();
    replies.pop_front();
    return reply;
  }

  std::deque<platform::HttpClientResponse> replies;
  std::vector<platform::HttpClientRequest> requests;
  std::function<void()> onRequest;
};

std::string mascotId(int index) {
  char text[37];
  std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", index);
  return text;
}

class MascotNameServiceTest : public ::testing::Test, protected account::testing::StorageFixture {
 protected:
  MascotNameServiceTest() { account::registerAppDefaults(*defaults); }

  platform::Outcome<Names> lookUp(platform::HttpClient& http, const std::string& origin,
                                  std::vector<std::string> ids) {
    const account::DesktopCoreClient client(origin, *defaults, http, loop_);
    const MascotNameService service(&client, [this]() -> std::optional<MascotNameService::Context> {
      if (!signedIn_) return std::nullopt;
      return MascotNameService::Context{"secret", "DEVICE", [this] { return current_; }};
    });
    platform::Outcome<Names> result;
    platform::spawn(loop_, service.names(std::move(ids)), [&](platform::Outcome<Names> outcome) {
      result = std::move(outcome);
    });
    loop_.runPending();
    return result;
  }

  platform::Outcome<Names> lookUp(std::vector<std::string> ids) {
    return lookUp(http_, "https://service.example", std::move(ids));
  }

  static std::optional<Kind> failure(const platform::Outcome<Names>& outcome) {
    try {
      std::rethrow_exception(outcome.error());
    } catch (const MascotNameServiceError& error) {
      return error.kind();
    } catch (...) {
      return std::nullopt;
    }
  }

  platform::ManualLoop loop_;
  ScriptedHttpClient http_;
  bool signedIn_ = true;
  bool current_ = true;
};

TEST_F(MascotNameServiceTest, SendsTheIdsOverTheWireAndReadsTheNames) {
  platform::CurlHttpClient curl;
  const auto body = nlohmann::json{{"names", {{{"mascotId", mascotId(2)}, {"name", "Two"}}}}}.dump();
  platform::testing::LoopbackHttpServer server(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body);
  auto outcome = lookUp(curl, server.origin(), {mascotId(1), mascotId(2)});
  EXPECT_NE(server.request().find("GET /api/desktop/assistant/mascots/names?ids=" + mascotId(1) + "," + mascotId(2) +
                                  " HTTP/1.1"),
            std::string::npos);
  EXPECT_NE(server.request().find("Authorization: Bearer secret"), std::string::npos);
  EXPECT_EQ(outcome.take(), (Names{{mascotId(2), "Two"}}));
}

TEST_F(MascotNameServiceTest, AsksInBatchesOfAHundredAndKeepsOnlyNamesOfTheBatch) {
  std::vector<std::string> ids;
  for (int i = 0; i < 101; ++i) ids.push_back(mascotId(i));
  const nlohmann::json first = {{"names",
                                 {{{"mascotId", mascotId(0)}, {"name", "Old"}},
                                  {{"mascotId", mascotId(0)}, {"name", "Zero"}},
                                  {{"mascotId", mascotId(100)}, {"name", "Not asked here"}},
                                  {{"name", "No id"}},
                                  {{"mascotId", mascotId(1)}}}}};
  const nlohmann::json second = {{"names", {{{"mascotId", mascotId(100)}, {"name", "Hundred"}}}}};
  http_.replies = {{200, first.dump()}, {200, second.dump()}};

  auto outcome = lookUp(ids);

  EXPECT_EQ(outcome.take(), (Names{{mascotId(0), "Zero"}, {mascotId(100), "Hundred"}}));
  ASSERT_EQ(http_.requests.size(), 2u);
  EXPECT_EQ(std::ranges::count(http_.requests[0].url, ','), 99);
  EXPECT_TRUE(http_.requests[1].url.ends_with("names?ids=" + mascotId(100)));
}

TEST_F(MascotNameServiceTest, FailuresBecomeErrorsAUserCanRead) {
  struct Case {
    const char* name;
    platform::HttpClientResponse reply;
    Kind kind;
    const char* description;
  };
  const Case cases[] = {
      {"refused with a message", {403, R"({"error":"Not yours."})"}, Kind::rejected, "Not yours."},
      {"refused without one", {500, "oops"}, Kind::rejected, "Could not save the mascot name. Please try again."},
      {"error in a success", {200, R"({"error":null,"names":[]})"}, Kind::invalidResponse,
       "Tovix returned an unreadable response."},
      {"not an object", {200, "[]"}, Kind::invalidResponse, "Tovix returned an unreadable response."},
      {"names missing", {200, "{}"}, Kind::invalidResponse, "Tovix returned an unreadable response."},
      {"a name that is not text", {200, R"({"names":[{"mascotId":"a","name":1}]})"}, Kind::invalidResponse,
       "Tovix returned an unreadable response."},
  };
  for (const auto& c : cases) {
    http_.replies = {c.reply};
    const auto outcome = lookUp({mascotId(1)});
    ASSERT_TRUE(outcome.failed()) << c.name;
    EXPECT_EQ(failure(outcome), c.kind) << c.name;
    try {
      std::rethrow_exception(outcome.error());
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.description) << c.name;
    }
  }
}

TEST_F(MascotNameServiceTest, NothingIsSentWithoutAnAddressASessionOrWellFormedIds) {
  EXPECT_TRUE(lookUp({}).take().empty());
  EXPECT_EQ(failure(lookUp({"not-a-uuid"})), Kind::invalidResponse);
  signedIn_ = false;
  EXPECT_EQ(failure(lookUp({mascotId(1)})), Kind::signedOut);
  signedIn_ = true;

  const MascotNameService unaddressed(nullptr, [] { return std::nullopt; });
  platform::Outcome<Names> outcome;
  platform::spawn(loop_, unaddressed.names({mascotId(1)}), [&](auto result) { outcome = std::move(result); });
  loop_.runPending();
  EXPECT_EQ(failure(outcome), Kind::noServiceAddress);
  EXPECT_TRUE(http_.requests.empty());
}

TEST_F(MascotNameServiceTest, AnAnswerAfterTheAccountChangedIsDropped) {
  http_.replies = {{200, nlohmann::json{{"names", {{{"mascotId", mascotId(1)}, {"name", "A"}}}}}.dump()}};
  http_.onRequest = [this] { current_ = false; };
  EXPECT_EQ(failure(lookUp({mascotId(1)})), Kind::signedOut);
}

}  // namespace
}  // namespace tovix::mascot
