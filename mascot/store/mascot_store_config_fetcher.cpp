#include "mascot/store/mascot_store_config_fetcher.h"

#include "platform/overloaded.h"

namespace tovix::mascot {

namespace {

using AnswerKind = MascotConfigAnswer::Kind;

template <class Response>
MascotConfigAnswer received(const Response& response) {
  MascotConfigAnswer answer{.kind = AnswerKind::received, .playableConfig = response.playableConfig()};
  if (response.delivery) answer.delivery = response.delivery->raw;
  return answer;
}

MascotConfigAnswer refusedWith(long statusCode) {
  return MascotConfigAnswer{.kind = AnswerKind::refused, .statusCode = statusCode};
}

}  // namespace

platform::Task<MascotConfigAnswer> MascotStoreConfigFetcher::marketplaceConfig(
    std::string slug, std::optional<std::string> listingId) {
  co_return answer(co_await requests_.fetchMarketplaceConfigOutcome(std::move(slug), std::move(listingId), std::nullopt,
                                                                     false, serviceOrigin_.value_or("")));
}

platform::Task<MascotConfigAnswer> MascotStoreConfigFetcher::ownerMascotConfig(std::string resourceId) {
  co_return answer(co_await requests_.fetchOwnerMascotConfig(std::move(resourceId), serviceOrigin_.value_or("")));
}

MascotConfigAnswer MascotStoreConfigFetcher::answer(const MarketplaceConfigOutcome& outcome) {
  namespace cases = marketplace_config;
  return std::visit(platform::Overloaded{
                        [](const cases::Success& success) { return received(success.response); },
                        [](const cases::ListingReplaced&) { return MascotConfigAnswer{.kind = AnswerKind::gone}; },
                        [](const cases::NotFound&) { return MascotConfigAnswer{.kind = AnswerKind::gone}; },
                        [](const cases::Transport& failure) {
                          return MascotConfigAnswer{.kind = AnswerKind::failed, .error = failure.error};
                        },
                        [](const cases::Other& other) { return refusedWith(other.statusCode); },
                        [](const auto&) { return MascotConfigAnswer{.kind = AnswerKind::refused}; },
                    },
                    outcome);
}

MascotConfigAnswer MascotStoreConfigFetcher::answer(const OwnerMascotConfigOutcome& outcome) {
  namespace cases = owner_mascot_config;
  return std::visit(platform::Overloaded{
                        [](const cases::Success& success) { return received(success.response); },
                        [](const cases::NotFound&) { return MascotConfigAnswer{.kind = AnswerKind::gone}; },
                        [](const cases::Transport& failure) {
                          return MascotConfigAnswer{.kind = AnswerKind::failed, .error = failure.error};
                        },
                        [](const cases::Other& other) { return refusedWith(other.statusCode); },
                    },
                    outcome);
}

}  // namespace tovix::mascot
