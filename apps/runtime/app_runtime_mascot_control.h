#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/model/mascot_context.h"
#include "mascot/behavior/mascot_placement_channel.h"
#include "mascot/behavior/pipeline/mascot_input_arbiter.h"
#include "mascot/behavior/pipeline/mascot_input_channel.h"
#include "mascot/behavior/pipeline/mascot_performance_composer.h"
#include "mascot/behavior/pipeline/mascot_speech_surface.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {
class AnalyticsService;
}

namespace tovix::apps {

// The mascot input pipeline that every app shares (placement, speech,
// arbiter, performance composer, input channel), and the builder of each
// app's mascot operations over it. Every request an app makes carries its id
// as source, is announced on the bus as a requested-stage input before the
// arbiter stores it, and is resolved at once: arbiter -> composer -> input
// channel -> bus. Main thread only.
class AppRuntimeMascotControl : public std::enable_shared_from_this<AppRuntimeMascotControl> {
 public:
  using Publish = std::function<void(const mascot::MascotInput&)>;
  using SupportsInput = std::function<bool(const std::string& inputName)>;

  struct Callbacks {
    Publish publish;
    mascot::MascotPlacementChannel::Place placeMascot;
    SupportsInput supportsInput;
    mascot::MascotPerformanceComposer::ProviderLookup personalityProvider;
    mascot::MascotPerformanceComposer::MascotLookup currentMascot;
    mascot::MascotInputArbiter::AttentionProvider attention;
    mascot::MascotInputChannel::UnsupportedPerformance onUnsupportedPerformance;
    mascot::MascotInputArbiter::ReactionPending isReactionPending;
    // Empty: expiry timers on `main`.
    mascot::MascotInputArbiter::ExpiryScheduler expiryScheduler;
  };

  // `speechSurface`, `clock` and `main` must outlive the control; `analytics`
  // may be null.
  static std::shared_ptr<AppRuntimeMascotControl> make(Callbacks callbacks, mascot::MascotSpeechSurface& speechSurface,
                                                       const platform::Clock& clock, platform::Executor& main,
                                                       diagnostics::AnalyticsService* analytics = nullptr);
  AppRuntimeMascotControl(const AppRuntimeMascotControl&) = delete;
  AppRuntimeMascotControl& operator=(const AppRuntimeMascotControl&) = delete;

  // The mascot operations of one app. They hold the control weakly: once it
  // is gone they do nothing and answer no id.
  MascotContext context(const std::string& appId, mascot::MascotPerformanceComposer::MascotLookup currentMascot);

  // Resolves the stored requests again, without storing or expiring any, and
  // has the composer recompose.
  void republishResolvedInputs();

  mascot::MascotInputArbiter& inputArbiter() { return inputArbiter_; }
  mascot::MascotPerformanceComposer& performanceComposer() { return performanceComposer_; }
  mascot::MascotSpeechSurface& speechSurface() { return speechSurface_; }

 private:
  AppRuntimeMascotControl(Callbacks callbacks, mascot::MascotSpeechSurface& speechSurface,
                          const platform::Clock& clock, platform::Executor& main,
                          diagnostics::AnalyticsService* analytics);

  std::string request(const std::string& appId, mascot::MascotInputTarget target, mascot::MascotInputMode mode,
                      mascot::MascotRoutingPolicy routingPolicy, double priority,
                      std::optional<mascot::MascotBehaviorPayload> payload, std::optional<double> ttlSeconds,
                      std::optional<std::string> dedupeKey, mascot::MascotInputLifetime lifetime);
  // Announces and stores one request; the arbiter resolves at once.
  void submit(const mascot::MascotRequestedInput& request);
  std::string place(const std::string& appId, mascot::MascotPlacementPreference preference, bool animated);
  std::string speak(const std::string& appId, const MascotSpeechContextRequest& speech);
  void transact(const std::string& appId, const std::function<void(mascot::MascotInputTransaction&)>& edit);
  void announce(const std::string& appId, std::string name, mascot::MascotInputMetadata metadata);

  Publish publish_;
  const platform::Clock& clock_;
  mascot::MascotPlacementChannel placementChannel_;
  mascot::MascotSpeechSurface& speechSurface_;
  SupportsInput supportsInput_;
  mascot::MascotInputChannel inputChannel_;
  mascot::MascotPerformanceComposer performanceComposer_;
  mascot::MascotInputArbiter inputArbiter_;
  platform::SequenceChecker sequence_{"AppRuntimeMascotControl"};
};

}  // namespace tovix::apps
