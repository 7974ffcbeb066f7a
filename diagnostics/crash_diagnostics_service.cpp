#include "diagnostics/crash_diagnostics_service.h"

namespace tovix::diagnostics {

CrashDiagnosticsService::CrashDiagnosticsService(platform::Defaults& appDefaults, AnalyticsService& analytics)
    : appDefaults_(appDefaults), analytics_(analytics) {}

bool CrashDiagnosticsService::isCrashTestEndpointEnabled() const {
  sequence_.check();
  return appDefaults_.boolValue(crashTestEndpointEnabledKey);
}

void CrashDiagnosticsService::triggerAnalyticsTestCrash(const std::string& trigger) {
  sequence_.check();
  analytics_.track(AnalyticsEvent::analyticsCrashTestRequested,
                   {{"session_id", analytics_.sessionId()}, {"trigger", trigger}});
  if (analytics_.started() && analytics_.isEnabled()) analytics_.flush();
}

}  // namespace tovix::diagnostics
