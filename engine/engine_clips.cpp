#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/timing.h"

namespace tovix::engine {

namespace {

constexpr double kMinimumRate = 0.2;
constexpr double kMaximumRate = 4.0;
constexpr double kVariationChance = 1.0 / 3.0;

}  // namespace

std::optional<EdgeIndex> Engine::choose_clip(std::optional<EdgeIndex> previous) {
  if (!pose_) return std::nullopt;
  const NodeEdges& at = graph_.at[*pose_];
  for (const EdgeIndex loop : at.loops) {
    const Edge& conditional = edge(loop);
    if (conditional.groups.empty() || !edge_holds(conditional)) continue;
    claim(holding_names(conditional), Claim{loop, *pose_, false});
    return loop;
  }
  if (!at.main_clip) return std::nullopt;
  // After each full play of the main loop there is a chance of one play of a
  // variation, never the one chosen last time when there is another.
  if (previous == at.main_clip && !at.variations.empty()) {
    const double roll = draws_.next();
    if (roll < kVariationChance) {
      std::vector<EdgeIndex> candidates = at.variations;
      const auto last = last_roll_[*pose_];
      if (candidates.size() > 1 && last) {
        const auto found = std::find(candidates.begin(), candidates.end(), *last);
        if (found != candidates.end()) candidates.erase(found);
      }
      const double product = static_cast<double>(candidates.size()) * (3.0 * roll);
      const std::size_t index =
          product > 0.0 ? std::min(static_cast<std::size_t>(std::floor(product)), candidates.size() - 1) : 0;
      last_roll_[*pose_] = candidates[index];
      return candidates[index];
    }
  }
  return at.main_clip;
}

void Engine::show_pose(std::optional<EdgeIndex> choice) {
  if (!choice) {
    show_still(kStillMinimumMs);
  } else if (failed_[*choice]) {
    emit(Error{"clip_failed", edge(*choice).id});
    stand_in(*choice);
  } else {
    show_pose_clip(*choice);
  }
}

void Engine::show_pose_clip(EdgeIndex loop) {
  const Edge& shown = edge(loop);
  const double clip_rate = rate(shown);
  screen_ = Screen{Screen::Role::PoseClip, loop, now_, clip_length_ms(shown.duration, clip_rate), false};
  emit(ShowClip{shown.id, ClipKind::Pose, clip_rate});
  if (!shown.sound) return;
  if (!*shown.sound) {
    emit(PlaySound{shown.id});
  } else if (std::find(looping_.begin(), looping_.end(), loop) == looping_.end()) {
    looping_.push_back(loop);
    emit(PlaySound{shown.id});
  }
}

void Engine::show_still(std::uint64_t ms) {
  screen_ = Screen{Screen::Role::Still, 0, now_, std::max(ms, kStillMinimumMs), true};
  emit(ShowStill{pose_ ? node_id(*pose_) : std::string()});
}

void Engine::stand_in(EdgeIndex loop) {
  // Fires held by the failed clip are spent when its replacement ends.
  for (Fire& fire : fires_) {
    if (fire.claim && fire.claim->loop_clip == loop) fire.claim->loop_clip.reset();
  }
  if (last_pose_clip_ && !failed_[*last_pose_clip_]) {
    show_pose_clip(*last_pose_clip_);
  } else {
    const Edge& failed = edge(loop);
    show_still(clip_length_ms(failed.duration, rate(failed)));
  }
}

double Engine::rate(const Edge& shown) const {
  if (!shown.speed_input) return shown.speed;
  double factor = 1.0;
  const DeclaredInput* input = graph_.input(*shown.speed_input);
  const auto stored = values_.find(*shown.speed_input);
  if (input && input->kind == "number" && stored != values_.end() && stored->second.is_number() &&
      std::isfinite(stored->second.numeric())) {
    factor = stored->second.numeric();
  }
  return std::clamp(factor * shown.speed, kMinimumRate, kMaximumRate);
}

}  // namespace tovix::engine
