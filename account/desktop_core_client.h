#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/task.h"

namespace tovix::account {

class DesktopCoreClientError : public std::runtime_error {
 public:
  enum class Kind { invalidURL, signedOut, invalidResponse };
  explicit DesktopCoreClientError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

struct DesktopCoreClientResponse {
  long statusCode = 0;
  std::string data;
};

// Requests to the web service's assistant routes, signed with the account's
// identity headers.
class DesktopCoreClient {
 public:
  static constexpr const char* kRoutePrefix = "/api/desktop/assistant/";
  static constexpr double kTimeoutSeconds = 180;

  // `baseUrl` is the service's origin without a trailing slash: https, or
  // http to a loopback address. Transfers run on `background`.
  DesktopCoreClient(std::string baseUrl, const platform::Defaults& appDefaults, platform::HttpClient& http,
                    platform::WorkQueue& background);

  // Sends the request and gives back any status with its body. Throws
  // DesktopCoreClientError (invalidURL before anything is sent;
  // invalidResponse without an HTTP answer) or platform::HttpTransferError.
  platform::Task<DesktopCoreClientResponse> perform(std::string method, std::string path,
                                                    std::optional<std::string> body, std::string contentType,
                                                    std::map<std::string, std::string> headers, std::string credential,
                                                    std::string deviceId) const;

  // The request `perform` sends. Throws DesktopCoreClientError (invalidURL)
  // for a path outside the assistant routes, one with "." or ".." segments
  // (also percent-encoded) or an encoded slash, or a URL that is not well formed.
  platform::HttpClientRequest makeRequest(const std::string& method, const std::string& path,
                                          const std::optional<std::string>& body, const std::string& contentType,
                                          const std::map<std::string, std::string>& headers,
                                          const std::string& credential, const std::string& deviceId) const;

 private:
  std::string baseUrl_;
  const platform::Defaults& appDefaults_;
  platform::HttpClient& http_;
  platform::WorkQueue& background_;
};

}  // namespace tovix::account
