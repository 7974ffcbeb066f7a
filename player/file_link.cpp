#include "player/file_link.h"

#include "platform/percent_encoding.h"
#include "platform/text.h"

namespace tovix::player {

std::optional<std::string> fileLink(const std::filesystem::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  return "file://" + platform::percentEncodedPath(path.string());
}

std::optional<std::filesystem::path> filePathOfLink(std::string_view link) {
  constexpr std::string_view kScheme = "file://";
  if (link.size() < kScheme.size() || platform::lowercasedForMatching(link.substr(0, kScheme.size())) != kScheme) {
    return std::nullopt;
  }
  std::string_view rest = link.substr(kScheme.size());
  constexpr std::string_view kLocalhost = "localhost";
  if (platform::lowercasedForMatching(rest.substr(0, kLocalhost.size())) == kLocalhost) {
    rest.remove_prefix(kLocalhost.size());
  }
  if (rest.empty() || rest.front() != '/' || rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  const auto decoded = platform::percentDecoded(rest);
  if (!decoded || decoded->find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(*decoded).lexically_normal();
}

}  // namespace tovix::player
