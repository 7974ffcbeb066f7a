#include "account/auth_service_client.h"

#include "account/desktop_request_authentication.h"
#include "platform/background.h"
#include "platform/service_origin.h"

namespace tovix::account {

AuthServiceClient::AuthServiceClient(std::optional<std::string> serviceOrigin, const platform::Defaults& appDefaults,
                                     platform::HttpClient& http, platform::WorkQueue& background)
    : serviceOrigin_(std::move(serviceOrigin)), appDefaults_(appDefaults), http_(http), background_(background) {}

const char* AuthServiceClient::originProblem() const {
  if (!serviceOrigin_ || serviceOrigin_->empty()) return kNoOriginError;
  if (!platform::isServiceOrigin(*serviceOrigin_)) return kBadOriginError;
  return nullptr;
}

platform::Task<AuthServiceAnswer> AuthServiceClient::send(std::string method, std::string path,
                                                          std::optional<std::string> credential,
                                                          std::string deviceId,
                                                          std::optional<std::string> body,
                                                          double timeoutSeconds) const {
  using Kind = AuthServiceAnswer::Kind;
  if (const char* problem = originProblem()) co_return AuthServiceAnswer{.error = problem};

  platform::HttpClientRequest request{.method = std::move(method), .url = *serviceOrigin_ + path,
                                      .timeoutSeconds = timeoutSeconds};
  if (body) {
    request.body = std::move(*body);
    request.setHeader("Content-Type", "application/json");
  }
  if (credential) DesktopRequestAuthentication::apply(request, *credential, deviceId, appDefaults_);
  try {
    // Captured by reference: the coroutine frame keeps `request` until the transfer is done.
    auto response =
        co_await platform::runInBackground(background_, [this, &request] { return http_.perform(request); });
    co_return AuthServiceAnswer{.kind = Kind::response, .statusCode = response.statusCode,
                                .body = std::move(response.body)};
  } catch (const platform::HttpTransferError& error) {
    if (error.unreadableReply()) co_return AuthServiceAnswer{.kind = Kind::notHttp};
    co_return AuthServiceAnswer{.error = error.what()};
  }
}

}  // namespace tovix::account
