#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::platform {

// One query item as written in the URL (still percent-encoded).
struct UrlQueryItem {
  std::string name;
  // None for an item written without "=".
  std::optional<std::string> value;
};

// A URL split into its parts by a strict reading: printable ASCII only, no
// user information, well-formed percent escapes that encode no control
// character and decode to UTF-8, and a path without dot segments or encoded
// separators. Anything else is not a URL this program acts on.
class UrlComponents {
 public:
  static constexpr std::size_t kMaxLength = 4096;

  static std::optional<UrlComponents> parse(std::string_view text);
  // The scheme of `text` when it starts with a well-formed one, however
  // malformed the rest is.
  static std::optional<std::string> schemeOf(std::string_view text);

  const std::string& scheme() const { return scheme_; }
  // None when the URL has no authority or an empty one.
  const std::optional<std::string>& host() const { return host_; }
  const std::string& path() const { return path_; }
  // The decoded segments after the leading "/": "/marketplace/x" gives
  // "marketplace" and "x".
  std::vector<std::string> pathSegments() const;
  // None when the URL has no "?".
  const std::optional<std::vector<UrlQueryItem>>& queryItems() const { return queryItems_; }
  // The decoded value of the first item whose decoded name is `name`; none
  // when there is no such item or it has no value.
  std::optional<std::string> firstQueryValue(std::string_view name) const;

  // The same URL with the value of every item whose decoded name is one of
  // `names` set to `replacement`, written as is.
  UrlComponents withQueryValuesReplaced(const std::vector<std::string_view>& names, std::string_view replacement) const;
  std::string text() const;

 private:
  UrlComponents() = default;

  std::string scheme_;
  bool hasAuthority_ = false;
  std::optional<std::string> host_;
  std::optional<std::string> port_;
  std::string path_;
  std::optional<std::vector<UrlQueryItem>> queryItems_;
  std::optional<std::string> fragment_;
};

}  // namespace tovix::platform
