#include "mascot/media/mascot_delivery_source.h"

#include "mascot/media/mascot_delivery_fetch_error.h"
#include "platform/json_text.h"

namespace tovix::mascot {

std::string MascotDeliverySource::mascotKey() const {
  if (const auto* owner = std::get_if<Owner>(&place_)) return "owner:" + owner->resourceId;
  const auto& listing = std::get<Marketplace>(place_);
  return "marketplace:" + listing.listingId.value_or(listing.slug);
}

platform::Task<std::optional<std::string>> MascotDeliverySource::fetchFreshDelivery(
    MascotConfigFetching& fetcher) const {
  using Kind = MascotConfigAnswer::Kind;
  const auto* listing = std::get_if<Marketplace>(&place_);
  const MascotConfigAnswer answer = listing ? co_await fetcher.marketplaceConfig(listing->slug, listing->listingId)
                                            : co_await fetcher.ownerMascotConfig(std::get<Owner>(place_).resourceId);
  switch (answer.kind) {
    case Kind::received:
      if (!answer.delivery) throw MascotDeliveryFetchError(MascotDeliveryFetchError::Kind::noDelivery);
      co_return platform::compactText(answer.delivery->foundationObject());
    case Kind::gone:
      co_return std::nullopt;
    case Kind::failed:
      if (answer.error) std::rethrow_exception(answer.error);
      break;
    case Kind::refused:
      break;
  }
  throw MascotDeliveryFetchError(MascotDeliveryFetchError::Kind::unavailable);
}

}  // namespace tovix::mascot
