#include "apps/builtin/system_health_app.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "apps/builtin/companion_input_value.h"
#include "apps/builtin/companion_manifest.h"

namespace tovix::apps {
namespace {

using mascot::MascotBehaviorFamily;

constexpr double kLowBattery = 20;
constexpr double kCriticalBattery = 10;
constexpr double kSeriousThermalState = 2;

diagnostics::AnalyticsProperties none() { return diagnostics::AnalyticsProperties::object(); }

}  // namespace

SystemHealthSystemApp::SystemHealthSystemApp(AnalyticsTrack track) : track_(std::move(track)) {}

control::AgentDisplayInfo SystemHealthSystemApp::displayInfo() const {
  return companionDisplayInfo("System Health", "heart.text.square.fill");
}

const TovixAppManifest& SystemHealthSystemApp::manifest() const {
  static const TovixAppManifest manifest = companionManifest(
      kId, "System Health", "Battery, thermal, network, and VPN status.", "SystemHealthRuntime", {"surface.speech"},
      {"system::battery", "system::isCharging", "system::justPluggedIn", "system::justUnplugged",
       "system::lowPowerMode", "system::thermalState", "network::online", "network::wentOffline",
       "network::cameOnline", "network::vpnActive", "network::vpnDisconnected"});
  return manifest;
}

void SystemHealthSystemApp::onInput(const std::string& name, const mascot::ConditionValue& value,
                                    const AppRuntimeContext& context) {
  sequence_.check();
  handleInput(name, value, context);
  checkThresholds(context);
}

void SystemHealthSystemApp::handleInput(const std::string& name, const mascot::ConditionValue& value,
                                        const AppRuntimeContext& context) {
  const std::string_view input = name;
  const bool active = isActive(value);
  if (input == "system::battery") {
    state_.battery = numberValue(value);
  } else if (input == "system::isCharging") {
    state_.isCharging = active;
  } else if (input == "system::justPluggedIn" && active) {
    state_.isCharging = true;
    alert("power_connected", none(), {"Power is back.", MascotBehaviorFamily::celebrate, 76, 3, "plugged-in"},
          context);
  } else if (input == "system::justUnplugged" && active) {
    state_.isCharging = false;
    alert("power_disconnected", none(), {"Unplugged.", MascotBehaviorFamily::attention, 60, 4, "unplugged"}, context);
  } else if (input == "system::lowPowerMode") {
    if (active && !state_.wasLowPowerMode) {
      alert("low_power_mode", none(),
            {"Low Power Mode is on.", MascotBehaviorFamily::waiting, 55, 4, "low-power"}, context);
    }
    state_.wasLowPowerMode = active;
  } else if (input == "system::thermalState") {
    state_.thermalState = numberValue(value);
  } else if (input == "network::online") {
    state_.networkOnline = active;
  } else if (input == "network::wentOffline" && active) {
    state_.networkOnline = false;
  } else if (input == "network::cameOnline" && active) {
    state_.networkOnline = true;
    alert("network_online", none(), {"Back online.", MascotBehaviorFamily::celebrate, 70, 3, "online"}, context);
  }
}

void SystemHealthSystemApp::checkThresholds(const AppRuntimeContext& context) {
  if (!state_.battery || state_.isCharging) {
    state_.wasBatteryLow = false;
    state_.wasBatteryCritical = false;
  } else {
    const double level = *state_.battery;
    if (level <= kCriticalBattery && !state_.wasBatteryCritical) {
      alert("battery_critical", batteryProperties(),
            {"Battery is critical.", MascotBehaviorFamily::error, 94, 8, "battery-critical"}, context);
    } else if (level > kCriticalBattery && level <= kLowBattery && !state_.wasBatteryLow) {
      alert("battery_low", batteryProperties(),
            {"Battery is getting low.", MascotBehaviorFamily::attention, 72, 6, "battery-low"}, context);
    }
    state_.wasBatteryCritical = level <= kCriticalBattery;
    state_.wasBatteryLow = level <= kLowBattery;
  }

  if (state_.thermalState >= kSeriousThermalState) {
    if (!state_.wasThermalSerious) {
      alert("thermal_serious", {{"thermal_state", state_.thermalState}},
            {"Your Mac is running hot.", MascotBehaviorFamily::error, 94, 8, "thermal"}, context);
    }
    state_.wasThermalSerious = true;
  } else {
    state_.wasThermalSerious = false;
  }

  if (!state_.networkOnline) {
    if (!state_.wasNetworkOffline) {
      alert("network_offline", none(),
            {"You're offline.", MascotBehaviorFamily::attention, 68, 4, "offline-state"}, context);
    }
    state_.wasNetworkOffline = true;
  } else {
    state_.wasNetworkOffline = false;
  }
}

diagnostics::AnalyticsProperties SystemHealthSystemApp::batteryProperties() const {
  diagnostics::AnalyticsProperties properties = {{"is_charging", state_.isCharging}};
  // A level that is not a finite number is left out.
  if (state_.battery && std::isfinite(*state_.battery))
    properties["battery_percent"] = static_cast<std::int64_t>(*state_.battery);
  return properties;
}

void SystemHealthSystemApp::alert(const char* name, const diagnostics::AnalyticsProperties& extra, const Line& line,
                                  const AppRuntimeContext& context) {
  diagnostics::AnalyticsProperties properties = {{"app_id", kId}, {"alert", name}};
  properties.update(extra);
  if (track_) track_(diagnostics::AnalyticsEvent::systemHealthAlert, properties);
  context.surfaces.performShow("tovix.speech",
                               {{"text", line.text},
                                {"mode", "interrupt"},
                                {"priority", line.priority},
                                {"typing", true},
                                {"behavior", std::string(mascot::rawValue(line.behavior))}},
                               line.ttlSeconds, line.key);
}

}  // namespace tovix::apps
