#include "mascot/store/mascot_store_config_fetcher.h"

#include "platform/overloaded.h"

namespace tovix::mascot {

namespace {

using Kind = MascotConfigAnswer::Kind;

MascotConfigAnswer received(const std::optional<MascotDeliveryResponse>& delivery) {
  MascotConfigAnswer answer{.kind = Kind::received};
  if (delivery) answer.delivery = delivery->raw;
  return answer;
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
                        [](const cases::Success& success) { return received(success.response.delivery); },
                        [](const cases::ListingReplaced&) { return MascotConfigAnswer{.kind = Kind::gone}; },
                        [](const cases::NotFound&) { return MascotConfigAnswer{.kind = Kind::gone}; },
                        [](const cases::Transport& failure) {
                          return MascotConfigAnswer{.kind = Kind::failed, .error = failure.error};
                        },
                        [](const auto&) { return MascotConfigAnswer{.kind = Kind::refused}; },
                    },
                    outcome);
}

MascotConfigAnswer MascotStoreConfigFetcher::answer(const OwnerMascotConfigOutcome& outcome) {
  namespace cases = owner_mascot_config;
  return std::visit(platform::Overloaded{
                        [](const cases::Success& success) { return received(success.response.delivery); },
                        [](const cases::NotFound&) { return MascotConfigAnswer{.kind = Kind::gone}; },
                        [](const cases::Transport& failure) {
                          return MascotConfigAnswer{.kind = Kind::failed, .error = failure.error};
                        },
                        [](const cases::Other&) { return MascotConfigAnswer{.kind = Kind::refused}; },
                    },
                    outcome);
}

}  // namespace tovix::mascot
