#include "apps/surface_layout/tovix_app_diagnostic.h"

#include "platform/json_members.h"

namespace tovix::apps {
namespace {

std::string joinedDescriptions(const std::vector<TovixAppDiagnostic>& diagnostics) {
  std::string text;
  for (const auto& diagnostic : diagnostics) {
    if (!text.empty()) text += '\n';
    text += diagnostic.description();
  }
  return text;
}

}  // namespace

std::string TovixAppDiagnostic::description() const {
  std::string text = "[" + std::string(kTovixAppDiagnosticSeverityNames.name(severity)) + "] " + code + " - " + file +
                     ":" + field + " - " + message;
  if (suggestion) text += " - Suggestion: " + *suggestion;
  return text;
}

nlohmann::ordered_json TovixAppDiagnostic::toJson() const {
  nlohmann::ordered_json json{{"severity", kTovixAppDiagnosticSeverityNames.name(severity)},
                              {"code", code},
                              {"file", file},
                              {"field", field},
                              {"message", message}};
  platform::putMember(json, "suggestion", suggestion);
  return json;
}

TovixAppDiagnostic TovixAppDiagnostic::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppDiagnostic diagnostic;
  diagnostic.severity = platform::requiredCase(read, "severity", kTovixAppDiagnosticSeverityNames);
  diagnostic.code = read.requiredString("code");
  diagnostic.file = read.requiredString("file");
  diagnostic.field = read.requiredString("field");
  diagnostic.message = read.requiredString("message");
  diagnostic.suggestion = read.string("suggestion");
  return diagnostic;
}

TovixAppDiagnosticSet::TovixAppDiagnosticSet(std::vector<TovixAppDiagnostic> diagnostics)
    : std::runtime_error(joinedDescriptions(diagnostics)), diagnostics_(std::move(diagnostics)) {}

}  // namespace tovix::apps
