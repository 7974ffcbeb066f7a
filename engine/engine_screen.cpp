#include <algorithm>

#include "engine/engine.h"
#include "engine/saturating.h"
#include "engine/timing.h"

namespace tovix::engine {

std::optional<Due> Engine::next_due() const {
  if (!screen_) return std::nullopt;
  const Screen& screen = *screen_;
  std::optional<Due> next;
  const auto offer = [&next](std::uint64_t at, Due::Kind kind) {
    if (at == kNever) return;
    if (!next || at < next->at || (at == next->at && kind < next->kind)) next = Due{at, kind};
  };
  const std::uint64_t end = saturating_add(screen.start, screen.length);
  if (screen.role == Screen::Role::Still) offer(end, Due::Kind::End);
  if (screen.shown) {
    offer(saturating_add(end, kMissingEndGraceMs), Due::Kind::MissingEnd);
  } else {
    offer(saturating_add(screen.start, kClipTimeoutMs), Due::Kind::ClipTimeout);
  }
  if (screen.role == Screen::Role::MoveClip) return next;

  const std::uint64_t burst_end = saturating_add(burst_start_, kBurstWindowMs);
  if (burst_count_ > kBurstLimit && now_ < burst_end) offer(burst_end, Due::Kind::Reconsider);
  if (pose_) {
    // The first node-time threshold after now.
    const auto& offsets = graph_.at[*pose_].node_time_offsets;
    const auto first = entered_at_ > now_ ? offsets.begin()
                                          : std::upper_bound(offsets.begin(), offsets.end(), now_ - entered_at_);
    if (first != offsets.end()) offer(saturating_add(entered_at_, *first), Due::Kind::Reconsider);
  }
  return next;
}

void Engine::run_until(std::uint64_t now, bool advance) {
  while (const auto due = next_due()) {
    // Reports made exactly at a due time go before it.
    if (due->at > now || (!advance && due->at == now)) break;
    now_ = std::max(now_, due->at);
    switch (due->kind) {
      case Due::Kind::End:
        screen_ended();
        break;
      case Due::Kind::MissingEnd:
        emit(Error{"missing_end", edge(screen_->edge).id});
        screen_ended();
        break;
      case Due::Kind::ClipTimeout:
        failed_[screen_->edge] = true;
        fail_on_screen(screen_->edge, "clip_timeout");
        break;
      case Due::Kind::Reconsider:
        consider(Cause::input(), false);
        break;
    }
  }
  if (advance) now_ = std::max(now_, now);
}

void Engine::report_time(std::uint64_t now) {
  run_until(now, false);
  now_ = std::max(now_, now);
}

bool Engine::clip_on_screen(EdgeIndex index) const {
  return screen_ && screen_->is_clip() && screen_->edge == index;
}

void Engine::screen_ended() {
  if (!screen_) return;
  const Screen ended = *screen_;
  if (ended.role == Screen::Role::MoveClip) {
    enter(edge(ended.edge).target);
    return;
  }
  loop_count_ = saturating_increment(loop_count_);
  std::optional<EdgeIndex> clip;
  if (ended.role == Screen::Role::PoseClip) {
    clip = ended.edge;
    last_pose_clip_ = ended.edge;
  }
  if (consider(Cause::clip_end(), true)) return;
  const std::optional<NodeIndex> pose = pose_;
  spend_where([&](const Fire& fire) {
    if (!fire.claim) return false;
    if (!fire.claim->loop_clip) return fire.claim->target == pose;
    return fire.claim->loop_clip == clip;
  });
  if (consider(Cause::clip_end(), true)) return;
  const auto choice = choose_clip(clip);
  const bool had_unclaimed = std::any_of(fires_.begin(), fires_.end(), [](const Fire& fire) { return !fire.claim; });
  spend_where([](const Fire& fire) { return !fire.claim; });
  if (had_unclaimed && consider(Cause::clip_end(), false)) return;
  show_pose(choice);
}

void Engine::fail_on_screen(EdgeIndex index, std::string_view code) {
  if (!screen_ || !screen_->is_clip()) return;
  emit(Error{std::string(code), edge(index).id});
  if (screen_->role == Screen::Role::MoveClip) {
    enter(edge(index).target);
    return;
  }
  stand_in(index);
  if (screen_ && screen_->role == Screen::Role::Still) consider(Cause::input(), false);
}

std::vector<Command> Engine::clipShown(std::string_view edge_id, std::uint64_t now) {
  report_time(now);
  const auto index = graph_.find_edge(edge_id);
  if (index && clip_on_screen(*index) && !screen_->shown) {
    screen_->shown = true;
    screen_->start = now_;
  }
  return take_outbox();
}

std::vector<Command> Engine::clipEnded(std::string_view edge_id, std::uint64_t now) {
  report_time(now);
  if (const auto index = graph_.find_edge(edge_id); index && clip_on_screen(*index)) screen_ended();
  return take_outbox();
}

std::vector<Command> Engine::clipFailed(std::string_view edge_id, std::uint64_t now) {
  report_time(now);
  if (const auto index = graph_.find_edge(edge_id)) {
    failed_[*index] = true;
    if (clip_on_screen(*index)) fail_on_screen(*index, "clip_failed");
  }
  return take_outbox();
}

std::vector<Command> Engine::previewPlayMove(std::string_view edge_id, std::uint64_t now) {
  run_until(now, true);
  const auto index = graph_.find_edge(edge_id);
  const bool accepted = index && pose_ && edge(*index).source == pose_ && !edge(*index).is_loop && screen_ &&
                        screen_->role != Screen::Role::MoveClip;
  if (!accepted) {
    emit(Error{"preview_refused", std::string(edge_id)});
  } else if (burst_guard_holds()) {
    emit(Error{"clipless_cycle", node_id(*pose_)});
  } else {
    const NodeIndex pose = *pose_;
    spend_where([pose](const Fire& fire) { return fire.claim && fire.claim->target == pose; });
    pending_.reset();
    show_move(*index);
  }
  return take_outbox();
}

std::vector<Command> Engine::previewShowPose(std::string_view pose_id, std::uint64_t now) {
  run_until(now, true);
  const auto pose = graph_.find_node(pose_id);
  if (!pose) {
    emit(Error{"unknown_pose", std::string(pose_id)});
    return take_outbox();
  }
  cut_move();
  fires_.clear();
  arrive(*pose);
  show_pose(graph_.at[*pose].main_clip);
  consider(Cause::input(), false);
  return take_outbox();
}

}  // namespace tovix::engine
