#include "mascot/store/mascot_config_requests.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/app_defaults.h"
#include "account/testing/storage_fixture.h"
#include "mascot/store/mascot_store_config_fetcher.h"
#include "platform/curl_http_client.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/manual_loop.h"
#include "platform/overloaded.h"
#include "platform/testing/loopback_http_server.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;

const json kGraph = {{"runtimeGraphSchemaVersion", 1}, {"version", "1"},      {"name", "Cat"},
                     {"initialNode", "a"},             {"autoPlay", true},     {"nodes", json::array()},
                     {"edges", json::array()}};
const json kDelivery = {{"deliverySchemaVersion", 2}, {"target", "macos"},  {"mode", "signed"},
                        {"runtimeGraph", kGraph},     {"links", "https://cdn.example/a.mp4?sig=1"}};

json marketplaceBody() {
  return {{"slug", "cat"}, {"listing_id", "L1"}, {"mascot_version", 3}, {"marketplace_release_updated_at", "t"}};
}

json ownerBody() {
  return {{"resource_kind", "mascot"},      {"resource_id", "m1"},          {"resource_version_number", 2},
          {"runtime_build_id", "b"},        {"runtime_content_hash", "h"}, {"name", "Cat"}};
}

std::string reply(int status, const std::string& body = "") {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A short name of an outcome, with the payload that matters to the tests.
std::string describe(const MarketplaceConfigOutcome& outcome) {
  namespace c = marketplace_config;
  return std::visit(
      platform::Overloaded{
          [](const c::Success& s) { return "success " + s.response.slug; },
          [](const c::AccountMismatch& m) { return "accountMismatch " + m.ownerEmail.value_or("-"); },
          [](const c::ListingReplaced& r) {
            return "listingReplaced " + r.replacement.listingId.value_or("-") + " " + r.replacement.slug.value_or("-") +
                   " " + r.replacement.name.value_or("-");
          },
          [](const c::Other& o) { return "other " + std::to_string(o.statusCode); },
          [](const c::Transport& t) {
            try {
              std::rethrow_exception(t.error);
            } catch (const platform::DecodingError& error) {
              return "transport decoding " + error.description();
            } catch (const std::exception& error) {
              return std::string("transport");
            }
          },
          [](const c::NotFound&) { return std::string("notFound"); },
          [](const c::DesktopAuthRequired&) { return std::string("desktopAuthRequired"); },
          [](const c::InstallTokenExpired&) { return std::string("installTokenExpired"); },
          [](const c::InstallTokenUsed&) { return std::string("installTokenUsed"); },
      },
      outcome);
}

std::string describe(const OwnerMascotConfigOutcome& outcome) {
  namespace c = owner_mascot_config;
  return std::visit(platform::Overloaded{
                        [](const c::Success& s) { return "success " + s.response.resourceId; },
                        [](const c::Other& o) { return "other " + std::to_string(o.statusCode); },
                        [](const c::Transport& t) {
                          try {
                            std::rethrow_exception(t.error);
                          } catch (const platform::DecodingError&) {
                            return std::string("transport decoding");
                          } catch (const std::exception&) {
                            return std::string("transport");
                          }
                        },
                        [](const c::NotFound&) { return std::string("notFound"); },
                    },
                    outcome);
}

class MascotConfigRequestsTest : public ::testing::Test, protected account::testing::StorageFixture {
 protected:
  MascotConfigRequestsTest() { account::registerAppDefaults(*defaults); }

  template <class T>
  T run(platform::Task<T> task) {
    std::optional<T> result;
    platform::spawn(loop_, std::move(task), [&](platform::Outcome<T> outcome) { result = outcome.take(); });
    loop_.runPending();
    return std::move(*result);
  }

  MarketplaceConfigOutcome marketplace(const std::string& origin, std::optional<std::string> listingId = std::nullopt,
                                       std::optional<std::string> token = std::nullopt, bool preview = false) {
    return run(requests_.fetchMarketplaceConfigOutcome("cat", std::move(listingId), std::move(token), preview, origin));
  }

  // Answers one marketplace request with `response`; gives the outcome, the
  // request as received and the lines written.
  struct Exchange {
    std::string outcome;
    std::string request;
    std::vector<std::string> lines;
  };
  Exchange marketplaceExchange(const std::string& response, std::optional<std::string> listingId = std::nullopt,
                               std::optional<std::string> token = std::nullopt, bool preview = false) {
    platform::testing::LoopbackHttpServer server(response);
    Exchange exchange;
    platform::LogCapture capture([&](platform::LogStream, const std::string& line) { exchange.lines.push_back(line); });
    exchange.outcome = describe(marketplace(server.origin(), std::move(listingId), std::move(token), preview));
    exchange.request = server.request();
    return exchange;
  }

  std::pair<std::string, std::string> ownerExchange(const std::string& response, const std::string& id = "m1") {
    platform::testing::LoopbackHttpServer server(response);
    auto outcome = describe(run(requests_.fetchOwnerMascotConfig(id, server.origin())));
    return {outcome, server.request()};
  }

  platform::ManualLoop loop_;
  platform::CurlHttpClient curl_;
  std::optional<DesktopRequestContext> context_ = DesktopRequestContext{"secret-credential", "DEVICE"};
  MascotConfigRequests requests_{{.http = curl_, .background = loop_, .appDefaults = *defaults,
                                  .context = [this] { return context_; }}};
};

TEST_F(MascotConfigRequestsTest, MarketplaceRequestAddressesTheListing) {
  const struct {
    std::optional<std::string> listingId;
    std::optional<std::string> token;
    bool preview;
    const char* line;
  } cases[] = {
      {"L1", std::nullopt, false, "GET /api/marketplace/listings/L1/config?target=macos HTTP/1.1"},
      {"", std::nullopt, false, "GET /api/marketplace/listings//config?target=macos HTTP/1.1"},
      {std::nullopt, "t", true, "GET /api/marketplace/cat/config?target=macos&token=t&preview=1 HTTP/1.1"},
      {std::nullopt, "", false, "GET /api/marketplace/cat/config?target=macos&token= HTTP/1.1"},
      {"../a b?", "a&b", false, "GET /api/marketplace/listings/..%2Fa%20b%3F/config?target=macos&token=a%26b HTTP/1.1"},
  };
  for (const auto& test : cases) {
    const auto exchange = marketplaceExchange(reply(404), test.listingId, test.token, test.preview);
    EXPECT_TRUE(exchange.request.starts_with(test.line)) << exchange.request;
  }
}

TEST_F(MascotConfigRequestsTest, MarketplaceRequestCarriesTheIdentityOnlyWhenSignedIn) {
  auto exchange = marketplaceExchange(reply(404));
  EXPECT_NE(exchange.request.find("Authorization: Bearer secret-credential"), std::string::npos);
  EXPECT_NE(exchange.request.find("X-Tovix-Device-ID: DEVICE"), std::string::npos);

  context_.reset();
  exchange = marketplaceExchange(reply(404));
  EXPECT_EQ(exchange.request.find("Authorization"), std::string::npos);
  EXPECT_EQ(exchange.request.find("X-Tovix-"), std::string::npos);
}

TEST_F(MascotConfigRequestsTest, MarketplaceAnswersBecomeOutcomesAndLines) {
  const std::string prefix = "[MascotStore] fetchMarketplaceConfig cat";
  auto withDelivery = marketplaceBody();
  withDelivery["delivery"] = kDelivery;
  auto noVersion = marketplaceBody();
  noVersion.erase("mascot_version");
  const struct {
    std::string response;
    std::string outcome;
    std::vector<std::string> lines;
  } cases[] = {
      {reply(200, marketplaceBody().dump()), "success cat", {}},
      {reply(200, withDelivery.dump()), "success cat", {}},
      {reply(200, noVersion.dump()), "transport decoding Expected mascot_version", {}},
      {reply(200, "not json"), "transport decoding The given data was not valid JSON.", {}},
      {reply(401, R"({"code":"desktop_auth_required"})"), "desktopAuthRequired", {}},
      {reply(401, R"({"code":"Desktop_Auth_Required"})"), "other 401", {prefix + " unauthorized (HTTP 401)"}},
      {reply(401, "<html>"), "other 401", {prefix + " unauthorized (HTTP 401)"}},
      {reply(404, R"({"code":"listing_replaced"})"), "notFound", {prefix + " not found (HTTP 404)"}},
      {reply(409, R"({"code":"account_mismatch"})"), "accountMismatch -", {}},
      {reply(409, R"({"code":"account_mismatch","owner_email":"a@b.c"})"), "accountMismatch a@b.c", {}},
      {reply(409, R"({"code":"install_token_used"})"), "installTokenUsed", {}},
      {reply(409, R"({"code":"listing_replaced"})"), "listingReplaced - - -", {}},
      {reply(409, R"({"code":"listing_replaced","replacement_listing_id":"L2","replacement_slug":"dog",)"
                  R"("replacement_name":"Dog"})"),
       "listingReplaced L2 dog Dog",
       {}},
      {reply(409, R"({"code":"other"})"), "other 409", {}},
      {reply(410, R"({"code":"install_token_expired"})"), "installTokenExpired", {}},
      {reply(410, R"({"code":"install_token_used"})"), "other 410", {}},
      {reply(403), "other 403", {prefix + " failed: HTTP 403"}},
      {reply(500), "other 500", {prefix + " failed: HTTP 500"}},
  };
  for (const auto& test : cases) {
    const auto exchange = marketplaceExchange(test.response);
    EXPECT_EQ(exchange.outcome, test.outcome) << test.response;
    EXPECT_EQ(exchange.lines, test.lines) << test.response;
  }
}

TEST_F(MascotConfigRequestsTest, MarketplaceFailuresWithoutAnAnswer) {
  std::vector<std::string> lines;
  platform::LogCapture capture([&](platform::LogStream, const std::string& line) { lines.push_back(line); });
  for (const char* origin : {"", "ftp://service.example", "http://service.example", "https://service.example/x"}) {
    EXPECT_EQ(describe(marketplace(origin)), "other -1") << origin;
  }
  EXPECT_TRUE(lines.empty());

  // A transfer error that quotes the whole address, token included.
  struct FailingHttpClient : platform::HttpClient {
    platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
      throw platform::HttpTransferError("Timeout was reached for " + request.url);
    }
  } failing;
  const MascotConfigRequests requests({.http = failing, .background = loop_, .appDefaults = *defaults,
                                       .context = [] { return std::nullopt; }});
  EXPECT_EQ(describe(run(requests.fetchMarketplaceConfigOutcome("cat", std::nullopt, "tok-secret", false,
                                                                "https://service.example"))),
            "transport");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[MascotStore] fetchMarketplaceConfig cat error: ")) << lines[0];
  EXPECT_EQ(lines[0], "[MascotStore] fetchMarketplaceConfig cat error: Timeout was reached for "
                      "https://service.example/api/marketplace/cat/config?target=macos&token=");
}

TEST_F(MascotConfigRequestsTest, OwnerRequestIsSignedAndEncodesTheId) {
  const auto [outcome, request] = ownerExchange(reply(404), "a b?c/d");
  EXPECT_EQ(outcome, "notFound");
  EXPECT_TRUE(request.starts_with("GET /api/desktop/mascots/a%20b%3Fc%2Fd/config?target=macos HTTP/1.1")) << request;
  EXPECT_NE(request.find("Authorization: Bearer secret-credential"), std::string::npos);
  EXPECT_NE(request.find("X-Tovix-Device-ID: DEVICE"), std::string::npos);
}

TEST_F(MascotConfigRequestsTest, OwnerAnswersBecomeOutcomes) {
  auto listing = ownerBody();
  listing["resource_kind"] = "marketplace_listing";
  auto noId = ownerBody();
  noId.erase("resource_id");
  auto badKind = ownerBody();
  badKind["resource_kind"] = "canvas";
  const std::pair<std::string, std::string> cases[] = {
      {reply(200, ownerBody().dump()), "success m1"},
      {reply(200, listing.dump()), "success m1"},
      {reply(200, noId.dump()), "transport decoding"},
      {reply(200, badKind.dump()), "transport decoding"},
      {reply(200, "not json"), "transport decoding"},
      {reply(201), "other 201"},
      {reply(204), "other 204"},
      {reply(401), "other 401"},
      {reply(403), "other 403"},
      {reply(404, "{}"), "notFound"},
  };
  std::vector<std::string> lines;
  platform::LogCapture capture([&](platform::LogStream, const std::string& line) { lines.push_back(line); });
  for (const auto& [response, outcome] : cases) EXPECT_EQ(ownerExchange(response).first, outcome) << response;
  EXPECT_TRUE(lines.empty());
}

TEST_F(MascotConfigRequestsTest, OwnerRequestNeedsASignInAndAServiceAddress) {
  EXPECT_EQ(describe(run(requests_.fetchOwnerMascotConfig("m1", ""))), "other -1");
  context_.reset();
  // No server: a request would fail in transport, not give 401.
  EXPECT_EQ(describe(run(requests_.fetchOwnerMascotConfig("m1", "https://service.example"))), "other 401");
}

TEST(MascotConfigResponseTest, PlayableConfigPrefersTheDelivery) {
  auto body = marketplaceBody();
  auto embedded = kGraph;
  embedded["name"] = "Embedded";
  body["config"] = embedded;
  EXPECT_EQ(MarketplaceConfigResponse::fromJson(body).playableConfig()->name, "Embedded");
  body["delivery"] = nullptr;
  EXPECT_EQ(MarketplaceConfigResponse::fromJson(body).playableConfig()->name, "Embedded");
  body["delivery"] = kDelivery;
  const auto response = MarketplaceConfigResponse::fromJson(body);
  EXPECT_EQ(response.playableConfig()->name, "Cat");
  EXPECT_EQ(response.delivery->raw.foundationObject(), kDelivery);
  EXPECT_FALSE(MarketplaceConfigResponse::fromJson(marketplaceBody()).playableConfig());

  auto owner = ownerBody();
  owner["delivery"] = kDelivery;
  EXPECT_EQ(OwnerMascotConfigResponse::fromJson(owner).playableConfig()->name, "Cat");
}

TEST(MascotConfigResponseTest, DecodingFailsOnTheFirstBadKey) {
  const auto failure = [](const json& body) -> std::string {
    try {
      MarketplaceConfigResponse::fromJson(body);
      return "decoded";
    } catch (const platform::DecodingError& error) {
      return error.codingPath() + ": " + error.description();
    }
  };
  auto badDelivery = marketplaceBody();
  badDelivery["delivery"] = kDelivery;
  badDelivery["delivery"]["runtimeGraph"].erase("runtimeGraphSchemaVersion");
  auto textVersion = marketplaceBody();
  textVersion["mascot_version"] = "3";
  auto nullVersion = marketplaceBody();
  nullVersion["mascot_version"] = nullptr;
  EXPECT_EQ(failure(nullVersion), ": Expected mascot_version");
  EXPECT_NE(failure(textVersion).find("mascot_version"), std::string::npos);
  EXPECT_NE(failure(badDelivery).find("delivery.runtimeGraph"), std::string::npos) << failure(badDelivery);
}

TEST(MascotStoreConfigFetcherTest, ReducesOutcomesToWhatTheMediaLayerNeeds) {
  using Kind = MascotConfigAnswer::Kind;
  namespace m = marketplace_config;
  namespace o = owner_mascot_config;
  auto body = marketplaceBody();
  body["delivery"] = kDelivery;
  const auto withDelivery = MarketplaceConfigResponse::fromJson(body);
  const auto error = std::make_exception_ptr(std::runtime_error("x"));
  const std::pair<MarketplaceConfigOutcome, Kind> marketplaceCases[] = {
      {m::Success{withDelivery}, Kind::received},  {m::ListingReplaced{}, Kind::gone},
      {m::NotFound{}, Kind::gone},                 {m::Transport{error}, Kind::failed},
      {m::DesktopAuthRequired{}, Kind::refused},   {m::AccountMismatch{}, Kind::refused},
      {m::Other{401}, Kind::refused},              {m::InstallTokenUsed{}, Kind::refused},
      {m::InstallTokenExpired{}, Kind::refused},
  };
  for (const auto& [outcome, kind] : marketplaceCases) {
    EXPECT_EQ(MascotStoreConfigFetcher::answer(outcome).kind, kind) << describe(outcome);
  }
  EXPECT_EQ(MascotStoreConfigFetcher::answer(MarketplaceConfigOutcome(m::Success{withDelivery})).delivery,
            MascotJSONValue::fromJson(kDelivery));
  EXPECT_EQ(MascotStoreConfigFetcher::answer(MarketplaceConfigOutcome(m::Transport{error})).error, error);
  const auto playable = MascotStoreConfigFetcher::answer(MarketplaceConfigOutcome(m::Success{withDelivery}));
  ASSERT_TRUE(playable.playableConfig);
  EXPECT_EQ(playable.playableConfig->name, withDelivery.playableConfig()->name);
  // A plain HTTP status is told apart from the refusals the store names.
  EXPECT_EQ(MascotStoreConfigFetcher::answer(MarketplaceConfigOutcome(m::Other{503})).statusCode, 503);
  EXPECT_FALSE(MascotStoreConfigFetcher::answer(MarketplaceConfigOutcome(m::DesktopAuthRequired{})).statusCode);

  const std::pair<OwnerMascotConfigOutcome, Kind> ownerCases[] = {
      {o::Success{OwnerMascotConfigResponse::fromJson(ownerBody())}, Kind::received},
      {o::NotFound{}, Kind::gone},
      {o::Transport{error}, Kind::failed},
      {o::Other{401}, Kind::refused},
  };
  for (const auto& [outcome, kind] : ownerCases) {
    const auto answer = MascotStoreConfigFetcher::answer(outcome);
    EXPECT_EQ(answer.kind, kind) << describe(outcome);
    EXPECT_FALSE(answer.delivery);
  }
}

}  // namespace
}  // namespace tovix::mascot
