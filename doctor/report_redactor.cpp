#include "doctor/report_redactor.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "platform/text.h"

namespace tovix::doctor {

namespace {

constexpr std::size_t kKeyLikeLength = 32;

bool isKeyCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// 8-4-4-4-12 hexadecimal digits: session and mascot ids, which are no secret.
bool isUuid(std::string_view run) {
  static const std::regex uuid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
  return std::regex_match(run.begin(), run.end(), uuid);
}

// Replaces runs of letters, digits, "-" and "_" long enough to be a key.
std::string withoutKeyLikeRuns(const std::string& input) {
  std::string output;
  for (std::size_t at = 0; at < input.size();) {
    if (!isKeyCharacter(input[at])) {
      output += input[at++];
      continue;
    }
    auto end = at;
    while (end < input.size() && isKeyCharacter(input[end])) ++end;
    const std::string_view run(input.data() + at, end - at);
    output += run.size() >= kKeyLikeLength && !isUuid(run) ? std::string_view(ReportRedactor::kRedacted) : run;
    at = end;
  }
  return output;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Splits at white space outside single or double quotes, dropping the quotes.
std::vector<std::string> shellWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : command) {
    if (quote) {
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool isAssignment(const std::string& word) {
  const auto equals = word.find('=');
  if (equals == 0 || equals == std::string::npos) return false;
  return std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(equals),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

ReportRedactor::ReportRedactor(std::vector<std::string> secrets, std::string home)
    : secrets_(std::move(secrets)), home_(std::move(home)) {
  std::erase_if(secrets_, [](const std::string& secret) { return secret.empty(); });
  while (home_.size() > 1 && home_.back() == '/') home_.pop_back();
}

std::string ReportRedactor::text(std::string_view input) const {
  std::string output(input);
  for (const auto& secret : secrets_) replaceAll(output, secret, kRedacted);
  static const std::regex bearer(R"((bearer|basic)\s+[^\s"',;]+)", std::regex::icase);
  // A secret-sounding name, an optionally quoted "=" or ":", and the value.
  static const std::regex pair(
      R"(([A-Za-z0-9_.-]*(token|secret|password|passwd|api[_-]?key|authorization|credential)[A-Za-z0-9_.-]*)"
      R"("?\s*[=:]\s*"?)[^\s"',;&]+)",
      std::regex::icase);
  output = std::regex_replace(output, bearer, std::string("$1 ") + kRedacted);
  output = std::regex_replace(output, pair, std::string("$1") + kRedacted);
  output = withoutKeyLikeRuns(output);
  if (home_.size() > 1) replaceAll(output, home_, "~");
  return output;
}

nlohmann::json ReportRedactor::strings(const nlohmann::json& value) const {
  if (value.is_string()) return text(value.get_ref<const std::string&>());
  if (!value.is_structured()) return value;
  auto copy = value;
  for (auto& item : copy) item = strings(item);
  return copy;
}

std::string ReportRedactor::hookProgram(std::string_view command) const {
  auto words = shellWords(command);
  auto program = words.begin();
  if (program != words.end() && *program == "env") ++program;
  while (program != words.end() && isAssignment(*program)) ++program;
  return program == words.end() ? std::string() : text(*program);
}

nlohmann::json ReportRedactor::hooksConfig(const nlohmann::json& hooks) const {
  if (hooks.is_array()) {
    auto copy = nlohmann::json::array();
    for (const auto& item : hooks) copy.push_back(hooksConfig(item));
    return copy;
  }
  if (hooks.is_object()) {
    auto copy = nlohmann::json::object();
    for (const auto& [key, value] : hooks.items()) {
      if (key == "command" && value.is_string()) {
        copy[key] = hookProgram(value.get_ref<const std::string&>());
      } else if (key == "type" && value.is_string()) {
        copy[key] = text(value.get_ref<const std::string&>());
      } else {
        copy[key] = hooksConfig(value);
      }
    }
    return copy;
  }
  if (hooks.is_string()) return kRedacted;
  return hooks;
}

nlohmann::json ReportRedactor::lineCounts(const std::vector<std::string>& lines) {
  const auto errors = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    const auto lower = platform::lowercasedForMatching(line);
    return lower.find("error") != std::string::npos || lower.find("fail") != std::string::npos;
  });
  return {{"lines", lines.size()}, {"errors", errors}};
}

}  // namespace tovix::doctor
