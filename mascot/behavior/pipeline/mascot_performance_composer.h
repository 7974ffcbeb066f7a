#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mascot/behavior/mascot_personality_providing.h"
#include "mascot/behavior/mascot_resolved_input_frame.h"
#include "mascot/behavior/mascot_runtime_snapshot.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::mascot {

// Stands between the input arbiter and the input channel: asks the active
// personality how the mascot should perform the winning request (a frame
// without a winner as "behavior::rest"), puts the personality's choice in the
// winner's place when it names a valid target the mascot accepts, records the
// outcome on the winner, and caches the result per winner, input,
// personality and mascot graph: a selection for the duration the personality
// gives (then it is asked again), any other outcome until the key changes.
//
// Main thread only.
class MascotPerformanceComposer final : public MascotResolvedInputSink {
 public:
  static constexpr double minimumRefreshDelay = 0.1;
  static constexpr double maximumRefreshDelay = 3600;

  using ProviderLookup = std::function<std::shared_ptr<MascotPersonalityProviding>()>;
  using MascotLookup = std::function<std::optional<MascotRuntimeSnapshot>()>;
  using SupportsInput = std::function<bool(const std::string& inputName)>;

  // Selection lifetimes run on `clock`'s uptime and the refresh timer on
  // `main`; behaviour inputs are resolved at `clock`'s wall time.
  MascotPerformanceComposer(MascotResolvedInputSink& downstream, ProviderLookup provider, MascotLookup currentMascot,
                            SupportsInput supportsInput, const platform::Clock& clock, platform::Executor& main);
  ~MascotPerformanceComposer() override;
  MascotPerformanceComposer(const MascotPerformanceComposer&) = delete;
  MascotPerformanceComposer& operator=(const MascotPerformanceComposer&) = delete;

  void publishResolvedInputs(const MascotResolvedInputFrame& frame) override;

  // Publishes the last frame again: with the cached selection while it
  // lasts, else composed afresh.
  void refresh();
  // Forgets everything, the last frame included. Publishes nothing.
  void reset();
  // Forgets the cached result and the resolution id. Publishes nothing.
  void clearCachedSelection();
  // The next frame passes on uncomposed.
  void setBypassNextPublication(bool bypass) { bypassNextPublication_ = bypass; }
  bool bypassNextPublication() const { return bypassNextPublication_; }

 private:
  struct Composition;

  MascotResolvedInputFrame compose(const MascotResolvedInputFrame& frame);
  void refreshIgnoringSelectionLifetime();
  static MascotResolvedInputFrame reuse(const MascotResolvedInputFrame& cached, const MascotResolvedInputFrame& frame);
  MascotResolvedInputFrame preserveOriginal(const MascotResolvedInputFrame& frame, const Composition& composition,
                                            MascotPerformanceResolutionOutcome outcome,
                                            const std::optional<std::string>& selectionId);
  MascotPerformanceComposition performanceComposition(const Composition& composition,
                                                      const std::string& deliveredInput,
                                                      const std::optional<std::string>& selectionId,
                                                      MascotPerformanceResolutionOutcome outcome);
  void scheduleRefresh(std::optional<double> duration);
  void cancelRefresh();
  void cache(std::string key, MascotResolvedInputFrame frame);

  MascotResolvedInputSink& downstream_;
  ProviderLookup provider_;
  MascotLookup currentMascot_;
  SupportsInput supportsInput_;
  const platform::Clock& clock_;
  platform::Executor& main_;

  std::optional<MascotResolvedInputFrame> lastFrame_;
  std::optional<std::string> cachedKey_;
  std::optional<MascotResolvedInputFrame> cachedFrame_;
  std::optional<double> cachedSelectionExpiresAt_;  // uptime
  std::optional<platform::TimerHandle> refreshTask_;
  bool bypassNextPublication_ = false;
  std::optional<std::string> lastResolutionSignature_;
  std::optional<std::string> lastResolutionId_;
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"MascotPerformanceComposer"};
};

}  // namespace tovix::mascot
