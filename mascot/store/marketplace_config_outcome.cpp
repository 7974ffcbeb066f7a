#include "mascot/store/marketplace_config_outcome.h"

#include "platform/json_reader.h"
#include "platform/json_text.h"

namespace tovix::mascot {

std::optional<MarketplaceConfigErrorResponse> MarketplaceConfigErrorResponse::read(std::string_view body) {
  const auto json = platform::parseJson(body);
  if (!json) return std::nullopt;
  try {
    const platform::JsonObjectReader reader(*json);
    return MarketplaceConfigErrorResponse{
        .code = reader.string("code"),
        .ownerEmail = reader.string("owner_email"),
        .replacement = {.listingId = reader.string("replacement_listing_id"),
                        .slug = reader.string("replacement_slug"),
                        .name = reader.string("replacement_name")}};
  } catch (const platform::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace tovix::mascot
