#include "store/mascot_pause.h"

#include <cstdint>

namespace tovix::store {

namespace {

// Only a number counts as a pause time: a text, a date object or a Boolean
// left under the key reads as no pause.
std::optional<platform::Date> storedPauseTime(const platform::Defaults& defaults) {
  const auto value = defaults.object(MascotPause::kPausedSinceKey);
  if (!value) return std::nullopt;
  if (const auto* seconds = value->get<double>()) return *seconds;
  if (const auto* seconds = value->get<std::int64_t>()) return static_cast<platform::Date>(*seconds);
  return std::nullopt;
}

}  // namespace

MascotPause::MascotPause(platform::Defaults& defaults, const platform::Clock& clock)
    : defaults_(defaults), clock_(clock), pausedSince_(storedPauseTime(defaults)) {
  pausedFlow_ = pausedSince_ && defaults_.boolValue(kPausedFlowKey);
}

void MascotPause::markPaused(bool pausedFlow) {
  sequence_.check();
  if (pausedSince_) return;
  const platform::Date now = clock_.now();
  pausedSince_ = now;
  pausedFlow_ = pausedFlow;
  defaults_.set(kPausedSinceKey, now);
  defaults_.set(kPausedFlowKey, pausedFlow);
  changed_.emit();
}

void MascotPause::markResumed() {
  sequence_.check();
  if (!pausedSince_) return;
  pausedSince_.reset();
  pausedFlow_ = false;
  defaults_.remove(kPausedSinceKey);
  defaults_.remove(kPausedFlowKey);
  changed_.emit();
}

}  // namespace tovix::store
