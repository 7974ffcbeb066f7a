#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/held_connection.h"
#include "server/http_request.h"
#include "server/http_token.h"

namespace tovix::server {

// The bearer-token API under "/v1/": every request must carry the API token;
// then (method, path) picks the route, compared character for character.
class ApiRouter {
 public:
  using Handler = std::function<void(const HttpRequest&, const std::shared_ptr<platform::HeldConnection>&)>;

  explicit ApiRouter(const HTTPToken& token) : token_(token) {}

  void add(std::string method, std::string path, Handler handler);

  // Answers, or hands on, a request whose path begins with "/v1/" and returns
  // true; returns false for any other request. Runs on I/O threads.
  bool handleIfMatching(const HttpRequest& request, const std::shared_ptr<platform::HeldConnection>& connection) const;

  // The value of the request's first "authorization:" line: the name matched
  // without regard to case and with no space before the colon, the value
  // trimmed of spaces and tabs.
  static std::optional<std::string> extractAuthorizationHeader(std::string_view headerBlock);

 private:
  const HTTPToken& token_;
  std::map<std::string, Handler, std::less<>> routes_;  // keyed by "<method> <path>"
};

// Writes a /v1 answer and closes the connection.
void sendApiResponse(platform::HeldConnection& connection, std::string_view status, std::string_view body);

}  // namespace tovix::server
