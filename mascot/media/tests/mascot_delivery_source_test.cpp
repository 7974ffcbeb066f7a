#include "mascot/media/mascot_delivery_source.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mascot/media/mascot_delivery_fetch_error.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

using Kind = MascotConfigAnswer::Kind;
using FetchKind = MascotDeliveryFetchError::Kind;

// Answers every request with `answer` and keeps what was asked.
class RecordingConfigFetcher : public MascotConfigFetching {
 public:
  platform::Task<MascotConfigAnswer> marketplaceConfig(std::string slug,
                                                       std::optional<std::string> listingId) override {
    requests.push_back("marketplace " + slug + " " + listingId.value_or("-"));
    co_return answer;
  }
  platform::Task<MascotConfigAnswer> ownerMascotConfig(std::string resourceId) override {
    requests.push_back("owner " + resourceId);
    co_return answer;
  }

  MascotConfigAnswer answer;
  std::vector<std::string> requests;
};

// What a fetch gave: the text, "none", or the error's kind.
std::string fetch(const MascotDeliverySource& source, RecordingConfigFetcher& fetcher) {
  platform::ManualLoop loop;
  std::string result = "pending";
  platform::spawn(loop, source.fetchFreshDelivery(fetcher), [&](platform::Outcome<std::optional<std::string>> outcome) {
    try {
      result = outcome.take().value_or("none");
    } catch (const MascotDeliveryFetchError& error) {
      result = error.kind() == FetchKind::noDelivery ? "noDelivery" : "unavailable";
    } catch (const platform::HttpTransferError& error) {
      result = std::string("transfer: ") + error.what();
    }
  });
  loop.runPending();
  return result;
}

TEST(MascotDeliverySourceFetchTest, AsksTheRightRequest) {
  RecordingConfigFetcher fetcher;
  fetch(MascotDeliverySource::marketplace("cat", "L1"), fetcher);
  fetch(MascotDeliverySource::marketplace("cat"), fetcher);
  fetch(MascotDeliverySource::owner("m 1"), fetcher);
  EXPECT_EQ(fetcher.requests, (std::vector<std::string>{"marketplace cat L1", "marketplace cat -", "owner m 1"}));
}

TEST(MascotDeliverySourceFetchTest, MapsEveryAnswer) {
  const auto delivery = MascotJSONValue::fromJson({{"runtimeGraph", {{"clip", "https://cdn.example/a.mp4"}}}});
  const auto transfer = std::make_exception_ptr(platform::HttpTransferError("timed out"));
  const struct {
    const char* name;
    MascotConfigAnswer answer;
    std::string result;
  } cases[] = {
      {"delivery", {Kind::received, delivery, nullptr}, R"({"runtimeGraph":{"clip":"https://cdn.example/a.mp4"}})"},
      {"config without delivery", {Kind::received, std::nullopt, nullptr}, "noDelivery"},
      {"replaced or not found", {Kind::gone, std::nullopt, nullptr}, "none"},
      {"transport", {Kind::failed, std::nullopt, transfer}, "transfer: timed out"},
      {"failure without its error", {Kind::failed, std::nullopt, nullptr}, "unavailable"},
      {"refused", {Kind::refused, std::nullopt, nullptr}, "unavailable"},
  };
  for (const auto& test : cases) {
    for (const auto& source : {MascotDeliverySource::marketplace("cat"), MascotDeliverySource::owner("m1")}) {
      RecordingConfigFetcher fetcher;
      fetcher.answer = test.answer;
      EXPECT_EQ(fetch(source, fetcher), test.result) << test.name << " " << source.mascotKey();
    }
  }
}

}  // namespace
}  // namespace tovix::mascot
