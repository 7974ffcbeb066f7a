#pragma once

#include <optional>
#include <string>

#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/task.h"

namespace tovix::account {

// How a request to the web service ended.
struct AuthServiceAnswer {
  enum class Kind {
    // An HTTP status with its body.
    response,
    // The peer answered, but not in HTTP.
    notHttp,
    // No answer: no connection, a time-out, or no usable service address.
    transportError,
  };

  Kind kind = Kind::transportError;
  long statusCode = 0;
  std::string body;
  // Why the transfer failed, for the log.
  std::string error;
};

// Sends the account's requests to the web service, signed with the desktop
// credential's identity headers. Without a usable service address every
// request fails at once, before anything is sent.
class AuthServiceClient {
 public:
  static constexpr const char* kNoOriginError = "no web service address is set";
  static constexpr const char* kBadOriginError = "the web service address is not https or loopback http";

  AuthServiceClient(std::optional<std::string> serviceOrigin, const platform::Defaults& appDefaults,
                    platform::HttpClient& http, platform::WorkQueue& background);

  // Why no request can be sent: no service address, or an unusable one; none
  // when requests can go to origin().
  const char* originProblem() const;
  const std::string& origin() const { return *serviceOrigin_; }

  // A JSON `body` is sent with Content-Type "application/json". Without a
  // credential the request carries no identity headers. The client must
  // outlive the task.
  platform::Task<AuthServiceAnswer> send(std::string method, std::string path, std::optional<std::string> credential,
                                         std::string deviceId, std::optional<std::string> body,
                                         double timeoutSeconds) const;

 private:
  std::optional<std::string> serviceOrigin_;
  const platform::Defaults& appDefaults_;
  platform::HttpClient& http_;
  platform::WorkQueue& background_;
};

}  // namespace tovix::account
