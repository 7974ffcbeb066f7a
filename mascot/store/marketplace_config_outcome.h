#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "mascot/store/marketplace_config_response.h"

namespace tovix::mascot {

// The listing that replaces a retired one; every field may be absent.
struct MarketplaceListingReplacement {
  std::optional<std::string> listingId;
  std::optional<std::string> slug;
  std::optional<std::string> name;

  friend bool operator==(const MarketplaceListingReplacement&, const MarketplaceListingReplacement&) = default;
};

// The error body the service may send with 401, 409 and 410.
struct MarketplaceConfigErrorResponse {
  std::optional<std::string> code;
  std::optional<std::string> ownerEmail;
  MarketplaceListingReplacement replacement;

  // None when the body is not a JSON object of optional strings.
  static std::optional<MarketplaceConfigErrorResponse> read(std::string_view body);
};

// How a marketplace config request ended: one case per answer that has a
// meaning of its own.
namespace marketplace_config {
struct Success {
  MarketplaceConfigResponse response;
};
struct AccountMismatch {
  std::optional<std::string> ownerEmail;
};
struct ListingReplaced {
  MarketplaceListingReplacement replacement;
};
// Any other HTTP status; -1 when there is none.
struct Other {
  long statusCode;
};
// No answer arrived, or a 200 body did not decode.
struct Transport {
  std::exception_ptr error;
};
struct NotFound {};
struct DesktopAuthRequired {};
struct InstallTokenExpired {};
struct InstallTokenUsed {};
}  // namespace marketplace_config

using MarketplaceConfigOutcome =
    std::variant<marketplace_config::Success, marketplace_config::AccountMismatch, marketplace_config::ListingReplaced,
                 marketplace_config::Other, marketplace_config::Transport, marketplace_config::NotFound,
                 marketplace_config::DesktopAuthRequired, marketplace_config::InstallTokenExpired,
                 marketplace_config::InstallTokenUsed>;

}  // namespace tovix::mascot
