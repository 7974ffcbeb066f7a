#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "diagnostics/analytics_sink.h"
#include "diagnostics/secret_redaction.h"

namespace tovix::diagnostics {

// Takes out of analytics text what must never leave the machine: the user's
// home folder and other accounts' folders, the query of links (where signed
// links carry their signature), what redactSecrets finds, keys with a
// vendor's prefix ("sk-", "ghp_", ...) and long runs of letters and digits
// that are not UUIDs. What is taken out is replaced by a marker, so the rest
// of the text still reads.
class AnalyticsScrubber {
 public:
  static constexpr std::string_view redacted = kRedacted;

  // `home` is replaced by "~" wherever it occurs; empty or "/" replaces nothing.
  explicit AnalyticsScrubber(std::filesystem::path home);

  std::string text(std::string_view text) const;
  // Every string of `properties`, at every depth, through text(); a value
  // whose key is sensitive (isSensitiveKey, isCredentialKey) is replaced as a
  // whole.
  AnalyticsProperties properties(const AnalyticsProperties& properties) const;

 private:
  std::string home_;
};

}  // namespace tovix::diagnostics
