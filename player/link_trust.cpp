#include "player/link_trust.h"

#include <algorithm>
#include <array>

#include "platform/text.h"
#include "player/file_link.h"

namespace tovix::player {

namespace {

bool hasSchemePrefix(std::string_view link, std::string_view prefix) {
  return link.size() >= prefix.size() && platform::lowercasedForMatching(link.substr(0, prefix.size())) == prefix;
}

// The host of "//authority..." with its port removed; nothing when the
// authority is empty, carries credentials or has a malformed port.
std::optional<std::string> hostOf(std::string_view afterScheme) {
  if (afterScheme.substr(0, 2) != "//") return std::nullopt;
  std::string_view authority = afterScheme.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (authority.empty() || authority.find_first_of("@\\") != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  std::string_view port;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon);
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const bool portUsable = port.empty() || (port.size() > 1 && port.front() == ':' &&
                                           std::all_of(port.begin() + 1, port.end(), isDigit));
  if (host.empty() || !portUsable) return std::nullopt;
  return platform::lowercasedForMatching(host);
}

bool isLoopbackHost(std::string_view host) {
  constexpr std::array<std::string_view, 3> kLoopback = {"127.0.0.1", "localhost", "[::1]"};
  return std::find(kLoopback.begin(), kLoopback.end(), host) != kLoopback.end();
}

}  // namespace

LinkTrust LinkTrust::madeHere(std::filesystem::path folder) {
  folder = folder.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  return LinkTrust(std::move(folder));
}

bool LinkTrust::admits(std::string_view link) const {
  if (std::any_of(link.begin(), link.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return false;
  if (hasSchemePrefix(link, "https:")) return hostOf(link.substr(6)).has_value();
  if (hasSchemePrefix(link, "http:")) {
    const auto host = hostOf(link.substr(5));
    return host && isLoopbackHost(*host);
  }
  return hasSchemePrefix(link, "file:") && admitsFile(link);
}

bool LinkTrust::admitsFile(std::string_view link) const {
  if (!folder_ || folder_->empty() || !folder_->is_absolute()) return false;
  const auto path = filePathOfLink(link);
  if (!path) return false;
  const std::filesystem::path relative = path->lexically_relative(*folder_);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace tovix::player
