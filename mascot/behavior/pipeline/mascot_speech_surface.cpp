#include "mascot/behavior/pipeline/mascot_speech_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace tovix::mascot {

namespace {

// Ranking needs a total order: a priority that is not a number ranks lowest.
double rankable(double priority) { return std::isnan(priority) ? -std::numeric_limits<double>::infinity() : priority; }

apps::TovixAppSurfaceAttentionMode attentionMode(MascotSpeechRequest::Mode mode) {
  switch (mode) {
    case MascotSpeechRequest::Mode::background:
      return apps::TovixAppSurfaceAttentionMode::background;
    case MascotSpeechRequest::Mode::interrupt:
      return apps::TovixAppSurfaceAttentionMode::interrupt;
    case MascotSpeechRequest::Mode::exclusive:
      return apps::TovixAppSurfaceAttentionMode::exclusive;
  }
  return apps::TovixAppSurfaceAttentionMode::background;
}

}  // namespace

const apps::TovixSurfaceDefinition& MascotSpeechSurface::surfaceDefinition() {
  static const apps::TovixSurfaceDefinition definition(
      hostSurfaceId, apps::TovixSurfaceArchetype::notice, apps::TovixSurfaceKeyboardPolicy::passive,
      apps::TovixSurfaceCardinality::one(), apps::TovixSurfaceShortcutScope::none, apps::TovixSurfaceShortcutPolicy());
  return definition;
}

MascotSpeechSurface::MascotSpeechSurface(const platform::Clock& clock, platform::Executor& main)
    : clock_(clock), main_(main) {}

MascotSpeechSurface::~MascotSpeechSurface() { cancelExpiration(); }

std::string MascotSpeechSurface::submit(MascotSpeechRequest request) {
  sequence_.check();
  if (request.dedupeKey) {
    std::erase_if(requestsById_, [&](const auto& entry) {
      return entry.second.source == request.source && entry.second.dedupeKey == request.dedupeKey;
    });
  }
  auto id = request.id;
  requestsById_.insert_or_assign(id, std::move(request));
  resolve(clock_.now());
  return id;
}

void MascotSpeechSurface::clear(const std::string& id) {
  sequence_.check();
  requestsById_.erase(id);
  resolve(clock_.now());
}

void MascotSpeechSurface::clear(const std::string& source, const std::optional<std::string>& dedupeKey) {
  sequence_.check();
  std::erase_if(requestsById_, [&](const auto& entry) {
    return entry.second.source == source && (!dedupeKey || entry.second.dedupeKey == dedupeKey);
  });
  resolve(clock_.now());
}

void MascotSpeechSurface::reset() {
  sequence_.check();
  cancelExpiration();
  requestsById_.clear();
  current_.reset();
  recordSelection(nullptr);
  notify();
}

std::optional<apps::TovixSurfaceParticipation> MascotSpeechSurface::surfaceParticipation() const {
  if (!current_) return std::nullopt;
  // Arbitration takes priorities of 0...100 only; a request outside them
  // takes part at the nearest end rather than not at all.
  const auto priority = std::isfinite(current_->priority) ? std::clamp(current_->priority, 0.0, 100.0) : 0.0;
  auto participation = surfaceDefinition().participation({attentionMode(current_->mode), priority});
  participation.lifecycleIdentity = current_->lifecycleIdentity;
  return participation;
}

void MascotSpeechSurface::resolve(platform::Date now) {
  std::erase_if(requestsById_,
                [&](const auto& entry) { return entry.second.expiresAt && !(*entry.second.expiresAt > now); });
  const auto* best = winner();
  recordSelection(best);
  std::optional<MascotSpeechDisplay> display;
  if (best != nullptr) {
    display = MascotSpeechDisplay{best->id,     best->source,         best->text,
                                  best->priority, best->mode,         best->typing,
                                  best->linkedBehavior, best->lifecycleIdentity};
  }
  if (display != current_) {
    current_ = std::move(display);
    notify();
  }
  scheduleExpiration(best);
}

const MascotSpeechRequest* MascotSpeechSurface::winner() const {
  const MascotSpeechRequest* best = nullptr;
  // The map iterates ids in ascending order, so the first of equal
  // priorities is the one with the smaller id.
  for (const auto& [id, request] : requestsById_) {
    if (best == nullptr || rankable(request.priority) > rankable(best->priority)) best = &request;
  }
  return best;
}

void MascotSpeechSurface::recordSelection(const MascotSpeechRequest* winner) {
  std::vector<apps::TovixSurfaceLifecycleIdentity> candidates;
  for (const auto& [id, request] : requestsById_) {
    if (request.lifecycleIdentity) candidates.push_back(*request.lifecycleIdentity);
  }
  std::set<std::string> selected;
  if (winner != nullptr && winner->lifecycleIdentity) selected.insert(winner->lifecycleIdentity->presentationId);
  selectionTracker_.record(candidates, selected, "host-speech-selector", hostSurfaceId);
}

void MascotSpeechSurface::scheduleExpiration(const MascotSpeechRequest* winner) {
  cancelExpiration();
  if (winner == nullptr || !winner->expiresAt) return;
  const auto delay = std::max(0.0, *winner->expiresAt - clock_.now());
  expirationTask_ = main_.postAfter(delay, [this, entry = lifetime_.entry()] {
    if (entry.enter()) resolve(clock_.now());
  });
}

void MascotSpeechSurface::cancelExpiration() {
  if (expirationTask_) expirationTask_->cancel();
  expirationTask_.reset();
}

void MascotSpeechSurface::notify() const {
  if (onStateChanged_) onStateChanged_();
}

}  // namespace tovix::mascot
