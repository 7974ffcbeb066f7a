#include "player/media_link.h"

#include <algorithm>

#include "platform/text.h"
#include "player/file_link.h"
#include "player/link_trust.h"

namespace tovix::player {

namespace {

bool isAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool hasPrefix(std::string_view url, std::string_view prefix) {
  return url.size() >= prefix.size() && platform::lowercasedForMatching(url.substr(0, prefix.size())) == prefix;
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}

// A file link the document's trust admits, checked again with the links on
// the way to the file resolved.
MediaLink localLink(std::string_view url, const MediaLinkPolicy& policy) {
  if (!policy.ownFiles || !LinkTrust::madeHere(*policy.ownFiles).admits(url)) return {};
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
  if (hasPrefix(url, "file:")) return localLink(url, policy);
  if (!LinkTrust::delivered().admits(url)) return {};
  // Loopback http is for test servers only.
  if (!hasPrefix(url, "https:") && !policy.loopbackHttp) return {};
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
