#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::mascot {

// An absolute link as a delivery document carries it: a scheme (any scheme),
// then an optional "//authority", a path, a query and a fragment.
class MediaURL {
 public:
  // Nothing for an empty text, a text without a scheme (a bare path), one
  // holding spaces, control bytes or characters a link may not hold, and one
  // with a broken %XX escape.
  static std::optional<MediaURL> parse(std::string_view text);

  const std::string& text() const { return text_; }
  const std::string& scheme() const { return scheme_; }
  // The authority's host without user information or port; empty without one.
  const std::string& host() const { return host_; }
  // The path with its %XX escapes decoded.
  const std::string& decodedPath() const { return decodedPath_; }
  // The text after the last "." of the path's last component; empty when
  // there is none.
  std::string pathExtension() const;

  friend bool operator==(const MediaURL& a, const MediaURL& b) { return a.text_ == b.text_; }

 private:
  MediaURL() = default;

  std::string text_;
  std::string scheme_;
  std::string host_;
  std::string decodedPath_;
};

}  // namespace tovix::mascot
