#include "diagnostics/secret_redaction.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tovix::diagnostics {
namespace {

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool isCredentialName(const std::string& lower) {
  static constexpr std::array<std::string_view, 8> kParts{"cookie", "credential", "signature", "authorization",
                                                          "apikey", "api_key",    "api-key",   "private_key"};
  return lower == "auth" || lower == "sig" || lower == "jwt" ||
         std::ranges::any_of(kParts, [&lower](std::string_view part) { return contains(lower, part); });
}

// Names that free text pairs with a credential: query parameters that sign or
// authorise a link, and keys of any kind.
bool isSignedLinkParameter(const std::string& lower) {
  static constexpr std::array<std::string_view, 4> kNames{"code", "policy", "session", "sid"};
  return std::ranges::find(kNames, lower) != kNames.end() || contains(lower, "key") || contains(lower, "auth");
}

bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
}

bool isValueEnd(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0 ||
         std::string_view("&,;\"')>]}#").find(c) != std::string_view::npos;
}

bool startsWithWord(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  return lowered(text.substr(at, word.size())) == word;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) { out_.reserve(text.size()); }

  std::string run() {
    while (at_ < text_.size()) {
      const bool wordStart = at_ == 0 || !isNameCharacter(text_[at_ - 1]);
      if (wordStart && (authorizationScheme() || webToken() || pair())) continue;
      if (text_.substr(at_).starts_with("://") && userInfo()) continue;
      out_ += text_[at_++];
    }
    return std::move(out_);
  }

 private:
  std::size_t runEnd(std::size_t from, auto isInside) const {
    while (from < text_.size() && isInside(text_[from])) ++from;
    return from;
  }

  // "Bearer <credential>" in any case, and "Basic <credential>" with a
  // credential that looks like base64 (so "Basic usage" stays).
  bool authorizationScheme() {
    const bool bearer = startsWithWord(text_, at_, "bearer ");
    if (!bearer && !text_.substr(at_).starts_with("Basic ")) return false;
    const auto credential = runEnd(at_ + (bearer ? 7 : 6), [](char c) { return c == ' '; });
    const auto end = runEnd(credential, [](char c) { return !isValueEnd(c); });
    if (end == credential) return false;
    if (!bearer) {
      const auto token = text_.substr(credential, end - credential);
      const bool base64 = std::ranges::all_of(token, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
      });
      if (!base64 || token.size() < 8 ||
          std::ranges::none_of(token, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '='; }))
        return false;
    }
    out_.append(text_.substr(at_, credential - at_)).append(kRedacted);
    at_ = end;
    return true;
  }

  // Three base64url segments, the first an encoded JSON header.
  bool webToken() {
    if (!text_.substr(at_).starts_with("eyJ")) return false;
    const auto end = runEnd(
        at_, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'; });
    if (std::count(text_.begin() + at_, text_.begin() + end, '.') < 2) return false;
    out_ += kRedacted;
    at_ = end;
    return true;
  }

  // name=value, name: value, "name": "value".
  bool pair() {
    const auto nameEnd = runEnd(at_, isNameCharacter);
    if (nameEnd == at_) return false;
    const auto lower = lowered(text_.substr(at_, nameEnd - at_));
    if (!isSensitiveKey(lower) && !isCredentialName(lower) && !isSignedLinkParameter(lower)) return false;
    auto separator = nameEnd < text_.size() && text_[nameEnd] == '"' ? nameEnd + 1 : nameEnd;
    separator = runEnd(separator, [](char c) { return c == ' '; });
    if (separator >= text_.size() || (text_[separator] != '=' && text_[separator] != ':')) return false;
    const bool header = text_[separator] == ':';
    auto value = runEnd(separator + 1, [](char c) { return c == ' '; });
    std::size_t end;
    if (value < text_.size() && text_[value] == '"') {
      ++value;
      end = value;
      while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
      end = std::min(end, text_.size());
    } else if (header) {
      end = text_.find_first_of("\r\n", value);
      if (end == std::string_view::npos) end = text_.size();
    } else {
      end = runEnd(value, [](char c) { return !isValueEnd(c); });
    }
    if (end == value) return false;
    out_.append(text_.substr(at_, value - at_)).append(kRedacted);
    at_ = end;
    return true;
  }

  // scheme://user:password@host
  bool userInfo() {
    const auto start = at_ + 3;
    const auto end = runEnd(start, [](char c) { return c != '/' && c != '@' && !isValueEnd(c); });
    if (end >= text_.size() || text_[end] != '@' || end == start) return false;
    out_.append("://").append(kRedacted);
    at_ = end;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string out_;
};

}  // namespace

bool isSensitiveKey(std::string_view key) {
  static constexpr std::array<std::string_view, 15> kNames{
      "authorization", "body",   "clipboard",     "cookie",     "input",      "password",      "prompt", "request_body",
      "response_body", "secret", "shell_command", "text_input", "tool_input", "tool_response", "url"};
  const auto lower = lowered(key);
  if (std::ranges::find(kNames, lower) != kNames.end()) return true;
  if (contains(lower, "token") || contains(lower, "password") || contains(lower, "secret")) return true;
  return lower.ends_with("path") || lower.ends_with("url");
}

bool isCredentialKey(std::string_view key) { return isCredentialName(lowered(key)); }

std::string redactSecrets(std::string_view text) { return Scanner(text).run(); }

}  // namespace tovix::diagnostics
