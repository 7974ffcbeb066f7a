#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_definition.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "apps/surface_layout/tovix_surface_projection_selection_tracker.h"
#include "mascot/behavior/pipeline/mascot_speech_request.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::mascot {

// Decides which speech bubble the mascot shows: keeps the live requests,
// drops expired ones, and shows the highest priority (the smaller id among
// equals) as `current`. Every submit and clear resolves at once; the shown
// request's expiry is timed on the main loop. One surface serves the whole
// run.
//
// Main thread only.
class MascotSpeechSurface {
 public:
  static constexpr const char* hostSurfaceId = "host.speech";

  // "host.speech": a passive notice, one at a time, without shortcuts.
  static const apps::TovixSurfaceDefinition& surfaceDefinition();

  MascotSpeechSurface(const platform::Clock& clock, platform::Executor& main);
  ~MascotSpeechSurface();
  MascotSpeechSurface(const MascotSpeechSurface&) = delete;
  MascotSpeechSurface& operator=(const MascotSpeechSurface&) = delete;

  // Replaces the request of the same source and dedupe key, stores it and
  // resolves. Returns its id.
  std::string submit(MascotSpeechRequest request);
  void clear(const std::string& id);
  // Without a key, every request of the source; with one, only the source's
  // requests with that key.
  void clear(const std::string& source, const std::optional<std::string>& dedupeKey);
  // Removes everything and hides the bubble; always tells the observer.
  void reset();

  const std::optional<MascotSpeechDisplay>& current() const { return current_; }
  // Called whenever `current` changes, and on every reset.
  void setOnStateChanged(std::function<void()> onStateChanged) { onStateChanged_ = std::move(onStateChanged); }
  // The shown bubble's place in surface arbitration; absent while none shows.
  std::optional<apps::TovixSurfaceParticipation> surfaceParticipation() const;

 private:
  void resolve(platform::Date now);
  const MascotSpeechRequest* winner() const;
  void recordSelection(const MascotSpeechRequest* winner);
  void scheduleExpiration(const MascotSpeechRequest* winner);
  void cancelExpiration();
  void notify() const;

  const platform::Clock& clock_;
  platform::Executor& main_;
  std::function<void()> onStateChanged_;
  std::optional<MascotSpeechDisplay> current_;
  std::map<std::string, MascotSpeechRequest> requestsById_;
  std::optional<platform::TimerHandle> expirationTask_;
  apps::TovixSurfaceProjectionSelectionTracker selectionTracker_;
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"MascotSpeechSurface"};
};

}  // namespace tovix::mascot
