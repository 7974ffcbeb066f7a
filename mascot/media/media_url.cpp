#include "mascot/media/media_url.h"

#include <algorithm>

#include "platform/percent_encoding.h"

namespace tovix::mascot {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLinkCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7f) return false;
  return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

std::string hostOf(std::string_view authority) {
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    return std::string(authority.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  }
  return std::string(authority.substr(0, authority.find(':')));
}

}  // namespace

std::optional<MediaURL> MediaURL::parse(std::string_view text) {
  if (text.empty() || !isAlpha(text.front()) || !std::all_of(text.begin(), text.end(), isLinkCharacter)) {
    return std::nullopt;
  }
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = text.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(),
                   [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; })) {
    return std::nullopt;
  }
  std::string_view rest = text.substr(colon + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string host;
  if (rest.starts_with("//")) {
    const auto pathStart = rest.find('/', 2);
    host = hostOf(rest.substr(2, pathStart == std::string_view::npos ? std::string_view::npos : pathStart - 2));
    rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
  }
  auto decodedPath = platform::percentDecoded(rest);
  if (!decodedPath || !platform::percentDecoded(text)) return std::nullopt;

  MediaURL url;
  url.text_ = std::string(text);
  url.scheme_ = std::string(scheme);
  url.host_ = std::move(host);
  url.decodedPath_ = std::move(*decodedPath);
  return url;
}

std::string MediaURL::pathExtension() const {
  std::string_view path = decodedPath_;
  while (path.ends_with('/')) path.remove_suffix(1);
  const std::string_view component = path.substr(path.rfind('/') + 1);
  const auto dot = component.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return std::string(component.substr(dot + 1));
}

}  // namespace tovix::mascot
