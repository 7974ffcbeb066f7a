#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/builtin/pim_personality_memory.h"
#include "apps/builtin/pim_personality_rules.h"
#include "apps/model/tovix_system_app.h"
#include "mascot/behavior/mascot_personality_providing.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// "pim-personality": when the built-in mascot Pim is at rest, chooses what it
// performs instead (a morning coffee, an evening wind-down, a doze at night,
// idle fidgets by day, a rare story beat) by rules with local time windows,
// chance, cool-downs, daily limits and weights, remembering the day's choices
// in the app's storage. Main thread only.
class PimPersonalitySystemApp final : public TovixSystemApp, public mascot::MascotPersonalityProviding {
 public:
  static constexpr const char* kId = "pim-personality";

  struct Options {
    const platform::Clock& clock;
    // Uniform draws in [0, 1); absent: the system's random generator.
    std::function<double()> random;
    // Fixed for the app's life: the day key and the window minute follow it.
    platform::Calendar calendar = platform::Calendar::autoupdatingCurrent();
  };

  explicit PimPersonalitySystemApp(Options options);

  std::string id() const override { return kId; }
  std::string appId() const override { return kId; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  void start(const AppRuntimeContext& context) override { context_ = context; }
  void stop() override { context_.reset(); }

  std::optional<mascot::MascotPerformanceDecision> resolveMascotPerformance(
      const mascot::MascotPerformanceRequest& request) override;

 private:
  bool isEligible(const PimPersonalityRule& rule, const std::string& intent,
                  const std::vector<std::string>& supported, int minuteOfDay, const PimPersonalityMemory& memory,
                  platform::Date now);
  PimPersonalityMemory memoryOf(const std::string& dayKey) const;

  Options options_;
  std::optional<AppRuntimeContext> context_;
  platform::SequenceChecker sequence_{"PimPersonalitySystemApp"};
};

}  // namespace tovix::apps
