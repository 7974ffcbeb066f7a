#include "player/file_link.h"

#include "platform/percent_encoding.h"
#include "platform/text.h"

namespace tovix::player {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::optional<std::string> fileLink(const std::filesystem::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string link = "file://";
  for (const unsigned char c : path.string()) {
    if (isUnreserved(c)) {
      link += static_cast<char>(c);
    } else {
      link += '%';
      link += kHex[c >> 4];
      link += kHex[c & 0xF];
    }
  }
  return link;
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
