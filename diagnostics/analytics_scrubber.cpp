#include "diagnostics/analytics_scrubber.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>

#include "diagnostics/secret_redaction.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

namespace {

using Replacement = std::function<std::string(const std::smatch&)>;

std::string replaceEach(const std::string& text, const std::regex& pattern, const Replacement& replacement) {
  std::string result;
  auto rest = text.cbegin();
  for (std::sregex_iterator match(text.cbegin(), text.cend(), pattern), end; match != end; ++match) {
    result.append(rest, (*match)[0].first);
    result += replacement(*match);
    rest = (*match)[0].second;
  }
  result.append(rest, text.cend());
  return result;
}

bool isPathNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

// Replaces `folder` where it stands as a whole path: "/home/al" is not the
// start of "/home/alex".
void replaceFolder(std::string& text, std::string_view folder, std::string_view by) {
  for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
    const auto after = at + folder.size();
    if (after < text.size() && isPathNameCharacter(text[after])) {
      ++at;
      continue;
    }
    text.replace(at, folder.size(), by);
    at += by.size();
  }
}

constexpr auto kIcase = std::regex::ECMAScript | std::regex::icase;

// Scheme, user information, the rest up to the query, then query and fragment.
const std::regex kLink(R"(([a-z][a-z0-9+.-]*://)([^\s/?#"'<>@]*@)?([^\s?#"'<>]*)([?#][^\s"'<>]*)?)", kIcase);
const std::regex kPrefixedKey(
    R"(\b(?:(?:sk|pk|rk)-[A-Za-z0-9_-]{16,}|gh[pousr]_[A-Za-z0-9]{20,}|github_pat_\w+|xox[abprs]-[A-Za-z0-9-]+|AKIA[0-9A-Z]{16}))");
const std::regex kOpaqueRun(R"([A-Za-z0-9_+=-]{32,})");
const std::regex kUsersFolder(R"(/Users/[^/\s]+)");
const std::regex kHomeFolder(R"(/home/[^/\s]+)");

// A long run of letters and digits reads as a key unless it is a UUID, the
// form of the ids analytics sends on purpose.
std::string opaqueRun(const std::smatch& match) {
  const auto run = match.str();
  const bool letters = std::ranges::any_of(run, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  const bool digits = std::ranges::any_of(run, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  if (!letters || !digits || platform::Uuid::parse(run)) return run;
  return std::string(AnalyticsScrubber::redacted);
}

}  // namespace

AnalyticsScrubber::AnalyticsScrubber(std::filesystem::path home) : home_(home.lexically_normal().string()) {
  while (home_.size() > 1 && home_.ends_with('/')) home_.pop_back();
  if (home_ == "/" || home_ == ".") home_.clear();
}

std::string AnalyticsScrubber::text(std::string_view text) const {
  std::string result(text);
  if (!home_.empty()) replaceFolder(result, home_, "~");
  result = std::regex_replace(result, kUsersFolder, "/Users/~");
  result = std::regex_replace(result, kHomeFolder, "/home/~");
  result = replaceEach(result, kLink, [](const std::smatch& link) {
    return link.str(1) + link.str(3) + (link[4].matched ? "?" + std::string(redacted) : "");
  });
  result = redactSecrets(result);
  result = std::regex_replace(result, kPrefixedKey, std::string(redacted));
  return replaceEach(result, kOpaqueRun, opaqueRun);
}

AnalyticsProperties AnalyticsScrubber::properties(const AnalyticsProperties& properties) const {
  if (properties.is_string()) return text(properties.get_ref<const std::string&>());
  if (properties.is_array()) {
    auto result = AnalyticsProperties::array();
    for (const auto& element : properties) result.push_back(this->properties(element));
    return result;
  }
  if (!properties.is_object()) return properties;
  auto result = AnalyticsProperties::object();
  for (const auto& [key, value] : properties.items()) {
    const bool secret = isSensitiveKey(key) || isCredentialKey(key);
    result[key] = secret ? AnalyticsProperties(redacted) : this->properties(value);
  }
  return result;
}

}  // namespace tovix::diagnostics
