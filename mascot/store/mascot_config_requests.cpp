#include "mascot/store/mascot_config_requests.h"

#include <nlohmann/json.hpp>

#include "account/desktop_request_authentication.h"
#include "platform/background.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/percent_encoding.h"
#include "platform/service_origin.h"

namespace tovix::mascot {

namespace {

// The record a 200 body holds; throws platform::DecodingError.
template <class Response>
Response decodeBody(const std::string& body) {
  const auto json = platform::parseJson(body);
  if (!json) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, "",
                                  "The given data was not valid JSON.");
  }
  return Response::fromJson(*json);
}

// A 200 answer as success, or as a transport failure when it does not decode.
template <class Outcome, class Success, class Transport>
Outcome decodedOutcome(const std::string& body) {
  try {
    return Success{decodeBody<decltype(Success::response)>(body)};
  } catch (const platform::DecodingError&) {
    return Transport{std::current_exception()};
  }
}

std::string withoutText(std::string text, const std::string& removed) {
  if (removed.empty()) return text;
  for (auto at = text.find(removed); at != std::string::npos; at = text.find(removed, at))
    text.erase(at, removed.size());
  return text;
}

}  // namespace

struct MascotConfigRequests::Exchange {
  enum class Kind { response, notHttp, transport };
  Kind kind = Kind::transport;
  long statusCode = -1;
  std::string body;
  std::exception_ptr error;
  std::string description;
};

platform::Task<MascotConfigRequests::Exchange> MascotConfigRequests::exchange(
    platform::HttpClientRequest request) const {
  using Kind = Exchange::Kind;
  try {
    // Captured by reference: the coroutine frame keeps `request` until the transfer is done.
    auto response = co_await platform::runInBackground(deps_.background,
                                                       [this, &request] { return deps_.http.perform(request); });
    co_return Exchange{.kind = Kind::response, .statusCode = response.statusCode, .body = std::move(response.body)};
  } catch (const platform::HttpTransferError& error) {
    if (error.unreadableReply()) co_return Exchange{.kind = Kind::notHttp};
    co_return Exchange{.error = std::current_exception(), .description = error.what()};
  }
}

void MascotConfigRequests::authenticate(platform::HttpClientRequest& request,
                                        const DesktopRequestContext& context) const {
  account::DesktopRequestAuthentication::apply(request, context.credential, context.deviceId, deps_.appDefaults);
}

platform::Task<MarketplaceConfigOutcome> MascotConfigRequests::fetchMarketplaceConfigOutcome(
    std::string slug, std::optional<std::string> listingId, std::optional<std::string> token, bool preview,
    std::string baseURL) const {
  namespace outcome = marketplace_config;
  using Kind = Exchange::Kind;
  if (!platform::isServiceOrigin(baseURL)) co_return outcome::Other{-1};

  // Ids are encoded as one path segment, so none can leave the route.
  std::string url = baseURL +
                    (listingId ? "/api/marketplace/listings/" + platform::percentEncodedComponent(*listingId)
                               : "/api/marketplace/" + platform::percentEncodedComponent(slug)) +
                    "/config?target=macos";
  if (token) url += "&token=" + platform::percentEncodedComponent(*token);
  if (preview) url += "&preview=1";
  platform::HttpClientRequest request{.url = std::move(url), .timeoutSeconds = kTimeoutSeconds};
  if (const auto context = deps_.context()) authenticate(request, *context);

  const auto answer = co_await exchange(std::move(request));
  const auto line = [&slug](const std::string& suffix) {
    platform::outputLine("[MascotStore] fetchMarketplaceConfig " + slug + suffix);
  };
  if (answer.kind == Kind::transport) {
    line(" error: " + withoutText(answer.description, token.value_or("")));
    co_return outcome::Transport{answer.error};
  }
  const long status = answer.kind == Kind::response ? answer.statusCode : -1;
  const auto body = status == 401 || status == 409 || status == 410
                        ? MarketplaceConfigErrorResponse::read(answer.body).value_or(MarketplaceConfigErrorResponse{})
                        : MarketplaceConfigErrorResponse{};
  const auto code = body.code.value_or("");
  switch (status) {
    case 200:
      co_return decodedOutcome<MarketplaceConfigOutcome, outcome::Success, outcome::Transport>(answer.body);
    case 401:
      if (code == "desktop_auth_required") co_return outcome::DesktopAuthRequired{};
      line(" unauthorized (HTTP 401)");
      co_return outcome::Other{401};
    case 404:
      line(" not found (HTTP 404)");
      co_return outcome::NotFound{};
    case 409:
      if (code == "account_mismatch") co_return outcome::AccountMismatch{body.ownerEmail};
      if (code == "install_token_used") co_return outcome::InstallTokenUsed{};
      if (code == "listing_replaced") co_return outcome::ListingReplaced{body.replacement};
      co_return outcome::Other{409};
    case 410:
      if (code == "install_token_expired") co_return outcome::InstallTokenExpired{};
      co_return outcome::Other{410};
    default:
      line(" failed: HTTP " + std::to_string(status));
      co_return outcome::Other{status};
  }
}

platform::Task<OwnerMascotConfigOutcome> MascotConfigRequests::fetchOwnerMascotConfig(std::string mascotId,
                                                                                    std::string baseURL) const {
  namespace outcome = owner_mascot_config;
  using Kind = Exchange::Kind;
  if (!platform::isServiceOrigin(baseURL)) co_return outcome::Other{-1};
  const auto context = deps_.context();
  if (!context) co_return outcome::Other{401};

  platform::HttpClientRequest request{
      .url = baseURL + "/api/desktop/mascots/" + platform::percentEncodedComponent(mascotId) + "/config?target=macos",
      .timeoutSeconds = kTimeoutSeconds};
  authenticate(request, *context);

  const auto answer = co_await exchange(std::move(request));
  if (answer.kind == Kind::transport) co_return outcome::Transport{answer.error};
  if (answer.kind == Kind::notHttp) co_return outcome::Other{-1};
  if (answer.statusCode == 200) {
    co_return decodedOutcome<OwnerMascotConfigOutcome, outcome::Success, outcome::Transport>(answer.body);
  }
  if (answer.statusCode == 404) co_return outcome::NotFound{};
  co_return outcome::Other{answer.statusCode};
}

}  // namespace tovix::mascot
