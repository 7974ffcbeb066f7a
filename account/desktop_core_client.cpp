#include "account/desktop_core_client.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "account/desktop_request_authentication.h"
#include "platform/background.h"

namespace tovix::account {

namespace {

using Kind = DesktopCoreClientError::Kind;

const char* describe(Kind kind) {
  switch (kind) {
    case Kind::invalidURL:
      return "The Tovix request URL is invalid.";
    case Kind::signedOut:
      return "Sign in to continue.";
    case Kind::invalidResponse:
      return "Tovix returned an unreadable response.";
  }
  return "";
}

std::string lowercased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool isLoopbackHttp(const std::string& origin) {
  constexpr std::array<std::string_view, 3> kHosts = {"http://127.0.0.1", "http://localhost", "http://[::1]"};
  return std::any_of(kHosts.begin(), kHosts.end(), [&](std::string_view host) {
    return origin.starts_with(host) && (origin.size() == host.size() || origin[host.size()] == ':');
  });
}

bool isWellFormedOrigin(const std::string& origin) {
  const auto lower = lowercased(origin);
  if (!lower.starts_with("https://") && !isLoopbackHttp(lower)) return false;
  const auto afterScheme = lower.find("://") + 3;
  return afterScheme < lower.size() && lower.find_first_of("/?#@\\", afterScheme) == std::string::npos;
}

// Segments that a server or libcurl would resolve ("." and "..", also in
// percent-encoded form) and encoded slashes could leave the assistant routes.
bool isSafePath(std::string_view path) {
  const bool printable = std::all_of(path.begin(), path.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  if (!printable || path.find('\\') != std::string_view::npos) return false;
  path = path.substr(0, path.find_first_of("?#"));
  const auto lower = lowercased(std::string(path));
  if (lower.find("%2f") != std::string::npos || lower.find("%5c") != std::string::npos) return false;
  std::string_view rest = lower;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    std::string segment(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    for (std::size_t at; (at = segment.find("%2e")) != std::string::npos;) segment.replace(at, 3, ".");
    if (segment == "." || segment == "..") return false;
  }
  return true;
}

}  // namespace

DesktopCoreClientError::DesktopCoreClientError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

DesktopCoreClient::DesktopCoreClient(std::string baseUrl, const platform::Defaults& appDefaults,
                                     platform::HttpClient& http, platform::WorkQueue& background)
    : baseUrl_(std::move(baseUrl)), appDefaults_(appDefaults), http_(http), background_(background) {}

platform::Task<DesktopCoreClientResponse> DesktopCoreClient::perform(std::string method, std::string path,
                                                                     std::optional<std::string> body,
                                                                     std::string contentType,
                                                                     std::map<std::string, std::string> headers,
                                                                     std::string credential,
                                                                     std::string deviceId) const {
  const auto request = makeRequest(method, path, body, contentType, headers, credential, deviceId);
  platform::HttpClientResponse response;
  try {
    // Captured by reference: the coroutine frame keeps `request` until the transfer is done.
    response = co_await platform::runInBackground(background_, [this, &request] { return http_.perform(request); });
  } catch (const platform::HttpTransferError& error) {
    if (error.unreadableReply()) throw DesktopCoreClientError(Kind::invalidResponse);
    throw;
  }
  co_return DesktopCoreClientResponse{response.statusCode, std::move(response.body)};
}

platform::HttpClientRequest DesktopCoreClient::makeRequest(const std::string& method, const std::string& path,
                                                           const std::optional<std::string>& body,
                                                           const std::string& contentType,
                                                           const std::map<std::string, std::string>& headers,
                                                           const std::string& credential,
                                                           const std::string& deviceId) const {
  if (!path.starts_with(kRoutePrefix) || !isSafePath(path) || !isWellFormedOrigin(baseUrl_)) {
    throw DesktopCoreClientError(Kind::invalidURL);
  }
  platform::HttpClientRequest request{.method = method, .url = baseUrl_ + path, .timeoutSeconds = kTimeoutSeconds};
  if (body && !body->empty()) {
    request.body = *body;
    request.setHeader("Content-Type", contentType);
  }
  for (const auto& [name, value] : headers) request.setHeader(name, value);
  DesktopRequestAuthentication::apply(request, credential, deviceId, appDefaults_);
  return request;
}

}  // namespace tovix::account
