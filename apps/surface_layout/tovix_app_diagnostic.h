#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/enum_names.h"

namespace tovix::apps {

enum class TovixAppDiagnosticSeverity : std::uint8_t { error, warning };

inline constexpr auto kTovixAppDiagnosticSeverityNames = platform::enumNames<TovixAppDiagnosticSeverity>(
    {{TovixAppDiagnosticSeverity::error, "error"}, {TovixAppDiagnosticSeverity::warning, "warning"}});

// One finding about a built-in app's declarations.
struct TovixAppDiagnostic {
  TovixAppDiagnosticSeverity severity = TovixAppDiagnosticSeverity::error;
  std::string code;     // snake_case, such as "invalid_surface_id"
  std::string file;     // the document: the app id + ".nativeSurfaces"
  std::string field;    // dotted path inside it, such as "surfaces.card"
  std::string message;  // one sentence for people
  std::optional<std::string> suggestion;

  // "[error] code - file:field - message", then " - Suggestion: ..." when there is one.
  std::string description() const;

  nlohmann::ordered_json toJson() const;
  // Throws platform::DecodingError for a missing or non-text field or an unknown severity.
  static TovixAppDiagnostic fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppDiagnostic&, const TovixAppDiagnostic&) = default;
};

// Every finding of one check, in the order found; thrown when any is an error.
class TovixAppDiagnosticSet : public std::runtime_error {
 public:
  explicit TovixAppDiagnosticSet(std::vector<TovixAppDiagnostic> diagnostics);

  const std::vector<TovixAppDiagnostic>& diagnostics() const { return diagnostics_; }
  // The descriptions, one per line, without a final line feed.
  std::string description() const { return what(); }

 private:
  std::vector<TovixAppDiagnostic> diagnostics_;
};

}  // namespace tovix::apps
