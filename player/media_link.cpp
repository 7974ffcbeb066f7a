#include "player/media_link.h"

#include <algorithm>
#include <array>

#include "platform/text.h"
#include "player/file_link.h"

namespace tovix::player {

namespace {

bool hasPrefix(std::string_view url, std::string_view prefix) {
  return url.size() >= prefix.size() && platform::lowercasedForMatching(url.substr(0, prefix.size())) == prefix;
}

bool isAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The host part of an authority that starts `rest`, without user or port.
std::string_view hostOf(std::string_view rest) {
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return {};
  if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(std::string_view host) {
  constexpr std::array<std::string_view, 3> kHosts = {"127.0.0.1", "localhost", "[::1]"};
  return std::find(kHosts.begin(), kHosts.end(), platform::lowercasedForMatching(host)) != kHosts.end();
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}

MediaLink localLink(std::string_view url, const MediaLinkPolicy& policy) {
  if (!policy.ownFiles) return {};
  const auto path = filePathOfLink(url);
  if (!path) return {};
  std::error_code error;
  const auto file = std::filesystem::weakly_canonical(*path, error);
  const auto folder = std::filesystem::weakly_canonical(*policy.ownFiles, error);
  if (error || !isInside(file, folder)) return {};
  return {.kind = MediaLink::Kind::localFile, .file = file};
}

}  // namespace

MediaLink MediaLink::classify(std::string_view url, const MediaLinkPolicy& policy) {
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return {};
  }
  if (hasPrefix(url, "file://")) return localLink(url, policy);
  std::string_view host;
  if (hasPrefix(url, "https://")) {
    host = hostOf(url.substr(8));
  } else if (hasPrefix(url, "http://") && policy.loopbackHttp) {
    host = hostOf(url.substr(7));
    if (!isLoopbackHost(host)) return {};
  }
  if (host.empty()) return {};
  return {.kind = Kind::remote};
}

std::optional<std::string> downloadExtension(std::string_view url, std::string_view given) {
  std::string_view extension = given;
  if (extension.empty()) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::string_view last = path.substr(path.rfind('/') + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    extension = last.substr(dot + 1);
  }
  if (extension.empty() || extension.size() > 10 ||
      !std::all_of(extension.begin(), extension.end(), isAsciiAlphanumeric)) {
    return std::nullopt;
  }
  return std::string(extension);
}

}  // namespace tovix::player
