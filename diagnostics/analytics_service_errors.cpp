// Operational error reports of AnalyticsService.

#include "diagnostics/analytics_service.h"
#include "platform/user_characters.h"

namespace tovix::diagnostics {

std::string AnalyticsService::operationalErrorMessage(const OperationalError& error) const {
  auto message = scrubber_.text(error.message);
  if (platform::characterCount(message) <= operationalErrorMessageLength) return message;
  return platform::firstCharacters(message, operationalErrorMessageLength) + "...";
}

void AnalyticsService::captureOperationalError(const OperationalError& error, const std::string& operation,
                                               const AnalyticsProperties& properties, platform::Date now) {
  sequence_.check();
  start();
  if (!isEnabled()) return;
  configureAnalyticsClientIfNeeded();
  const auto message = operationalErrorMessage(error);
  const auto key =
      operation + "|" + stringProperty(properties, "ide_command").value_or("") + "|" + error.type + "|" + message;
  if (!lastOperationalErrorByKey_.admit(key, now)) return;

  auto report = properties.is_object() ? properties : AnalyticsProperties::object();
  report.update({{"operation", operation},
                 {"error_type", error.type},
                 {"error_message", message},
                 {"handled", true},
                 {"source", "desktop"}});
  const auto merged = eventProperties(report);
  sink_.captureException(merged);
  sink_.capture(rawValue(AnalyticsEvent::operationalError), merged);
}

}  // namespace tovix::diagnostics
