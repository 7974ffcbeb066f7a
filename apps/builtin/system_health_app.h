#pragma once

#include <optional>
#include <string>

#include "apps/builtin/companion_analytics.h"
#include "apps/model/tovix_system_app.h"
#include "mascot/behavior/mascot_behavior_family.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// "system-health": follows power, battery, heat and network through the
// environment inputs and, when something worth saying happens, records an
// alert and has the mascot say a short line in its speech bubble. Keeps no
// context: each line uses the one that came with its input. Main thread only.
class SystemHealthSystemApp final : public TovixSystemApp {
 public:
  static constexpr const char* kId = "system-health";

  explicit SystemHealthSystemApp(AnalyticsTrack track);

  std::string id() const override { return kId; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppCategory appCategory() const override { return AppCategory::companions; }
  void start(const AppRuntimeContext&) override {}
  void stop() override { state_ = {}; }
  void onInput(const std::string& name, const mascot::ConditionValue& value,
               const AppRuntimeContext& context) override;

 private:
  struct Line {
    const char* text;
    mascot::MascotBehaviorFamily behavior;
    double priority;
    double ttlSeconds;
    const char* key;
  };

  void handleInput(const std::string& name, const mascot::ConditionValue& value, const AppRuntimeContext& context);
  void checkThresholds(const AppRuntimeContext& context);
  // Records the alert, then says its line.
  void alert(const char* name, const diagnostics::AnalyticsProperties& extra, const Line& line,
             const AppRuntimeContext& context);
  diagnostics::AnalyticsProperties batteryProperties() const;

  AnalyticsTrack track_;
  // What stop() forgets.
  struct State {
    std::optional<double> battery;
    bool isCharging = false;
    double thermalState = 0;
    bool networkOnline = true;
    bool wasBatteryLow = false;
    bool wasBatteryCritical = false;
    bool wasThermalSerious = false;
    bool wasNetworkOffline = false;
    bool wasLowPowerMode = false;
  };
  State state_;
  platform::SequenceChecker sequence_{"SystemHealthSystemApp"};
};

}  // namespace tovix::apps
