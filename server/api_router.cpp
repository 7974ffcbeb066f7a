#include "server/api_router.h"

#include <vector>

#include "platform/text.h"
#include "platform/http_response.h"

namespace tovix::server {

namespace {

std::vector<std::string_view> requestLineTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  while (!line.empty() && tokens.size() < 3) {
    const auto space = line.find(' ');
    const auto token = line.substr(0, space);
    if (!token.empty()) tokens.push_back(token);
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return tokens;
}

std::string_view trimSpacesAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void sendApiResponse(platform::HeldConnection& connection, std::string_view status, std::string_view body) {
  connection.sendFinal(platform::jsonResponse(status, body));
}

void ApiRouter::add(std::string method, std::string path, Handler handler) {
  routes_[method + " " + path] = std::move(handler);
}

std::optional<std::string> ApiRouter::extractAuthorizationHeader(std::string_view headerBlock) {
  constexpr std::string_view kName = "authorization:";
  for (;;) {
    const auto end = headerBlock.find("\r\n");
    const auto line = headerBlock.substr(0, end);
    if (line.size() >= kName.size() && platform::lowercasedForMatching(line.substr(0, kName.size())) == kName)
      return std::string(trimSpacesAndTabs(line.substr(kName.size())));
    if (end == std::string_view::npos) return std::nullopt;
    headerBlock.remove_prefix(end + 2);
  }
}

bool ApiRouter::handleIfMatching(const HttpRequest& request,
                                 const std::shared_ptr<platform::HeldConnection>& connection) const {
  const auto tokens = requestLineTokens(request.firstLine);
  if (tokens.size() < 2 || tokens[1].substr(0, 4) != "/v1/") return false;
  if (!token_.validate(extractAuthorizationHeader(request.headerBlock))) {
    sendApiResponse(*connection, "401 Unauthorized", "Missing or invalid bearer token");
    return true;
  }
  const auto route = routes_.find(std::string(tokens[0]) + " " + std::string(tokens[1]));
  if (route == routes_.end()) {
    sendApiResponse(*connection, "404 Not Found", "Unknown /v1 route");
    return true;
  }
  route->second(request, connection);
  return true;
}

}  // namespace tovix::server
