#include "diagnostics/diagnostic_breadcrumbs.h"

#include <array>
#include <cstdio>

#include "diagnostics/diagnostic_files.h"
#include "diagnostics/secret_redaction.h"
#include "platform/json_dates.h"
#include "platform/log.h"
#include "platform/number_description.h"

namespace tovix::diagnostics {
namespace {

// Backslashes, line breaks and every other control character (C0, DEL, C1 and
// the Unicode line and paragraph separators) become escapes.
std::string escaped(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    std::array<char, 8> code{};
    if (c == '\\') {
      result += "\\\\";
    } else if (c == '\n') {
      result += "\\n";
    } else if (c == '\r') {
      result += "\\r";
    } else if (c == '\t') {
      result += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      std::snprintf(code.data(), code.size(), "\\x%02X", c);
      result += code.data();
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      std::snprintf(code.data(), code.size(), "\\u%04X", next);
      result += code.data();
      ++at;
    } else if (c == 0xE2 && next == 0x80 && at + 2 < text.size() &&
               (static_cast<unsigned char>(text[at + 2]) == 0xA8 || static_cast<unsigned char>(text[at + 2]) == 0xA9)) {
      result += static_cast<unsigned char>(text[at + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      at += 2;
    } else {
      result += static_cast<char>(c);
    }
  }
  return result;
}

}  // namespace

std::string BreadcrumbValue::description() const {
  if (const auto* flag = std::get_if<bool>(&storage_)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int64_t>(&storage_)) return std::to_string(*number);
  if (const auto* number = std::get_if<double>(&storage_)) return platform::doubleDescription(*number);
  return std::get<std::string>(storage_);
}

DiagnosticBreadcrumbs::DiagnosticBreadcrumbs(const std::filesystem::path& appDataFolder, const platform::Clock& clock,
                                             platform::WorkQueue& pool)
    : logURL_(appDataFolder / "diagnostics" / "breadcrumbs.log"),
      clock_(clock),
      queue_("com.tovix.desktop.diagnostic-breadcrumbs", pool) {}

void DiagnosticBreadcrumbs::mark(std::string_view event, const Fields& fields) {
  std::string line = platform::formatIso8601(clock_.now(), platform::Iso8601Precision::milliseconds);
  line += ' ';
  line += escaped(event);
  for (const auto& [key, value] : fields) {
    line += ' ';
    line += escaped(key);
    line += '=';
    line += isSensitiveKey(key) || isCredentialKey(key) ? std::string(kRedacted)
                                                        : escaped(redactSecrets(value.description()));
  }
  platform::outputLine("[diagnostic] " + line);
  queue_.post([file = logURL_, line = std::move(line)] { append(file, line); });
}

void DiagnosticBreadcrumbs::append(const std::filesystem::path& file, const std::string& line) {
  const auto bytes = line + "\n";
  if (diagnostic_files::wouldExceed(file, bytes.size(), kMaxFileBytes)) diagnostic_files::rotate(file, 1);
  diagnostic_files::appendPrivately(file, bytes);
  diagnostic_files::restrictToOwner(file.string() + ".1");
}

}  // namespace tovix::diagnostics
