#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::apps {

enum class TovixAppDiagnosticSeverity : std::uint8_t { error, warning };

// One finding about an app's declarations: a snake-case code, where it was
// found (a file label and a dotted field path) and an English message.
struct TovixAppDiagnostic {
  TovixAppDiagnosticSeverity severity = TovixAppDiagnosticSeverity::error;
  std::string code;
  std::string file;
  std::string field;
  std::string message;
  std::optional<std::string> suggestion;

  friend bool operator==(const TovixAppDiagnostic&, const TovixAppDiagnostic&) = default;
};

}  // namespace tovix::apps
