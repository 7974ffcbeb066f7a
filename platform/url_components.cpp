#include "platform/url_components.h"

#include <algorithm>

#include "platform/percent_encoding.h"
#include "platform/text.h"

namespace tovix::platform {
namespace {

bool isUrlAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isUrlDigit(char c) { return c >= '0' && c <= '9'; }
bool isUrlUnreserved(char c) { return isUrlAlpha(c) || isUrlDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// The characters a URL may carry outside percent escapes; brackets (literal
// IPv6 hosts) are left out as no link of ours uses them.
bool isUrlCharacter(char c) {
  return isUrlUnreserved(c) || std::string_view(":/?#@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Decodes the escapes of `text`; none for a broken escape, an encoded control
// character or a result that is not UTF-8.
std::optional<std::string> strictlyDecoded(std::string_view text) {
  auto decoded = platform::percentDecoded(text);
  if (!decoded) return std::nullopt;
  for (const unsigned char byte : *decoded)
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;
  if (!platform::isValidUtf8(*decoded)) return std::nullopt;
  return decoded;
}

std::vector<std::string_view> splitUrlPart(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start)) {
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool isSafePathSegment(std::string_view segment) {
  const auto decoded = strictlyDecoded(segment);
  return decoded && *decoded != "." && *decoded != ".." && decoded->find_first_of("/\\") == std::string::npos;
}

std::optional<std::vector<UrlQueryItem>> parseUrlQuery(std::string_view query) {
  std::vector<UrlQueryItem> items;
  if (query.empty()) return items;
  for (const auto piece : splitUrlPart(query, '&')) {
    const auto equals = piece.find('=');
    UrlQueryItem item{std::string(piece.substr(0, equals)), std::nullopt};
    if (equals != std::string_view::npos) item.value = std::string(piece.substr(equals + 1));
    if (!strictlyDecoded(item.name) || (item.value && !strictlyDecoded(*item.value))) return std::nullopt;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

std::optional<std::string> UrlComponents::schemeOf(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isUrlAlpha(text[0])) return std::nullopt;
  const auto scheme = text.substr(0, colon);
  const bool wellFormed = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return isUrlAlpha(c) || isUrlDigit(c) || c == '+' || c == '-' || c == '.';
  });
  if (!wellFormed) return std::nullopt;
  return std::string(scheme);
}

std::optional<UrlComponents> UrlComponents::parse(std::string_view text) {
  if (text.size() > kMaxLength || !std::all_of(text.begin(), text.end(), isUrlCharacter)) return std::nullopt;
  auto scheme = schemeOf(text);
  if (!scheme) return std::nullopt;
  UrlComponents url;
  url.scheme_ = std::move(*scheme);
  auto rest = text.substr(url.scheme_.size() + 1);

  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    const auto fragment = rest.substr(hash + 1);
    if (fragment.find('#') != std::string_view::npos || !strictlyDecoded(fragment)) return std::nullopt;
    url.fragment_ = std::string(fragment);
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    url.queryItems_ = parseUrlQuery(rest.substr(question + 1));
    if (!url.queryItems_) return std::nullopt;
    rest = rest.substr(0, question);
  }
  if (rest.starts_with("//")) {
    url.hasAuthority_ = true;
    const auto slash = rest.find('/', 2);
    auto authority = rest.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
      const auto port = authority.substr(colon + 1);
      if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isUrlDigit)) return std::nullopt;
      url.port_ = std::string(port);
      authority = authority.substr(0, colon);
    }
    if (!std::all_of(authority.begin(), authority.end(), isUrlUnreserved)) return std::nullopt;
    if (!authority.empty()) url.host_ = std::string(authority);
  }
  const auto segments = splitUrlPart(rest, '/');
  if (!std::all_of(segments.begin(), segments.end(), isSafePathSegment)) return std::nullopt;
  url.path_ = std::string(rest);
  return url;
}

std::vector<std::string> UrlComponents::pathSegments() const {
  std::vector<std::string> segments;
  const std::string_view path = path_;
  if (!path.starts_with('/')) return segments;
  for (const auto segment : splitUrlPart(path.substr(1), '/')) segments.push_back(*strictlyDecoded(segment));
  return segments;
}

std::optional<std::string> UrlComponents::firstQueryValue(std::string_view name) const {
  if (!queryItems_) return std::nullopt;
  const auto item = std::find_if(queryItems_->begin(), queryItems_->end(), [&](const UrlQueryItem& candidate) {
    return *strictlyDecoded(candidate.name) == name;
  });
  if (item == queryItems_->end() || !item->value) return std::nullopt;
  return strictlyDecoded(*item->value);
}

UrlComponents UrlComponents::withQueryValuesReplaced(const std::vector<std::string_view>& names,
                                                     std::string_view replacement) const {
  UrlComponents replaced = *this;
  if (!replaced.queryItems_) return replaced;
  for (auto& item : *replaced.queryItems_) {
    if (std::find(names.begin(), names.end(), *strictlyDecoded(item.name)) != names.end()) {
      item.value = std::string(replacement);
    }
  }
  return replaced;
}

std::string UrlComponents::text() const {
  std::string text = scheme_ + ":";
  if (hasAuthority_) text += "//" + host_.value_or("") + (port_ ? ":" + *port_ : "");
  text += path_;
  if (queryItems_) {
    text += '?';
    for (std::size_t i = 0; i < queryItems_->size(); ++i) {
      const auto& item = (*queryItems_)[i];
      text += (i == 0 ? "" : "&") + item.name + (item.value ? "=" + *item.value : "");
    }
  }
  if (fragment_) text += "#" + *fragment_;
  return text;
}

}  // namespace tovix::platform
