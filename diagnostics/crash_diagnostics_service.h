#pragma once

#include <string>

#include "diagnostics/analytics_service.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {

// Crash diagnostics of the running application: the switch of the local
// server's crash-test route and the analytics test it triggers.
//
// Main thread only.
class CrashDiagnosticsService {
 public:
  // A Boolean in the application's defaults. Nothing in the application
  // writes it; it can only be switched on from outside.
  static constexpr const char* crashTestEndpointEnabledKey = "crash_test_endpoint_enabled";

  CrashDiagnosticsService(platform::Defaults& appDefaults, AnalyticsService& analytics);
  CrashDiagnosticsService(const CrashDiagnosticsService&) = delete;
  CrashDiagnosticsService& operator=(const CrashDiagnosticsService&) = delete;

  // False while the switch is absent.
  bool isCrashTestEndpointEnabled() const;

  // Sends "desktop_analytics_crash_test_requested" naming what asked for it
  // (`trigger`) and, when analytics is running, flushes it at once so it
  // leaves before anything else happens. The process goes on.
  void triggerAnalyticsTestCrash(const std::string& trigger);

 private:
  platform::Defaults& appDefaults_;
  AnalyticsService& analytics_;
  platform::SequenceChecker sequence_{"CrashDiagnosticsService"};
};

}  // namespace tovix::diagnostics
