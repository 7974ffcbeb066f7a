#include <algorithm>

#include "engine/engine.h"
#include "engine/saturating.h"
#include "engine/timing.h"

namespace tovix::engine {

namespace {

// Bounds the memory a graph with very many poses and goals can take.
constexpr std::size_t kRouteCacheLimit = 1 << 14;

}  // namespace

void Engine::start_plan(const Plan& plan, bool spend_unclaimed) {
  const std::optional<NodeIndex> from = pose_;
  const NodeIndex target = edge(plan.edge).target;
  spend_where([&](const Fire& fire) { return fire.claim && fire.claim->target == from; });
  drop_claims_where([&](const Claim& claim) { return claim.routed && claim.target != target; });
  claim(holding_names(edge(plan.edge)), Claim{std::nullopt, target, plan.routed});
  pending_.reset();
  if (spend_unclaimed) spend_where([](const Fire& fire) { return !fire.claim; });
  if (cuts(plan)) {
    enter(target);
  } else {
    show_move(plan.first_hop);
  }
}

std::optional<std::size_t> Engine::route_length(NodeIndex from, NodeIndex start, NodeIndex goal) {
  if (++visit_mark_ == 0) {  // the marks wrapped: forget them all
    std::fill(visit_marks_.begin(), visit_marks_.end(), 0);
    visit_mark_ = 1;
  }
  visit_marks_[from] = visit_mark_;
  visit_marks_[start] = visit_mark_;
  route_queue_.clear();
  route_queue_.emplace_back(start, 0);
  for (std::size_t head = 0; head < route_queue_.size(); ++head) {
    const auto [pose, length] = route_queue_[head];
    if (pose == goal) return length;
    for (const EdgeIndex step : graph_.at[pose].routes) {
      const NodeIndex next = edge(step).target;
      if (visit_marks_[next] == visit_mark_) continue;
      visit_marks_[next] = visit_mark_;
      route_queue_.emplace_back(next, length + 1);
    }
  }
  return std::nullopt;
}

const Engine::RouteOptions& Engine::route_options(NodeIndex from, NodeIndex goal) {
  const std::uint64_t key = static_cast<std::uint64_t>(from) * graph_.nodes.size() + goal;
  if (const auto cached = route_cache_.find(key); cached != route_cache_.end()) return cached->second;
  if (route_cache_.size() >= kRouteCacheLimit) route_cache_.clear();

  RouteOptions options;
  const auto& hops = graph_.at[from].routes;
  for (const EdgeIndex hop : hops) {
    if (edge(hop).target == goal && (!options.direct || graph_.best(hop, *options.direct))) options.direct = hop;
  }
  if (!options.direct) {
    std::vector<std::pair<EdgeIndex, std::size_t>> reaching;
    for (const EdgeIndex hop : hops) {
      if (const auto length = route_length(from, edge(hop).target, goal)) reaching.emplace_back(hop, *length);
    }
    std::sort(reaching.begin(), reaching.end(), [this](const auto& a, const auto& b) {
      const auto pa = total_order_key(edge(a.first).priority);
      const auto pb = total_order_key(edge(b.first).priority);
      if (pa != pb) return pa > pb;
      if (a.second != b.second) return a.second < b.second;
      return graph_.best(a.first, b.first);
    });
    for (const auto& [hop, length] : reaching) options.reaching.push_back(hop);
  }
  return route_cache_.emplace(key, std::move(options)).first->second;
}

std::optional<EdgeIndex> Engine::route_hop(NodeIndex from, NodeIndex goal) {
  const RouteOptions& options = route_options(from, goal);
  if (options.direct) return options.direct;
  if (options.reaching.empty()) return std::nullopt;
  // Moves whose own conditions hold are preferred.
  for (const EdgeIndex hop : options.reaching) {
    if (edge_holds(edge(hop))) return hop;
  }
  return options.reaching.front();
}

void Engine::show_move(EdgeIndex move) {
  const Edge& shown = edge(move);
  if (!shown.has_clip || failed_[move]) {
    emit(Error{"clip_failed", shown.id});
    enter(shown.target);
    return;
  }
  emit(StopSounds{false});
  looping_.clear();
  const double move_rate = rate(shown);
  screen_ = Screen{Screen::Role::MoveClip, move, now_, clip_length_ms(shown.duration, move_rate), false};
  emit(ShowClip{shown.id, ClipKind::Move, move_rate});
  if (shown.sound) {
    emit(PlaySound{shown.id});
    if (*shown.sound) looping_.push_back(move);
  }
  if (const auto main = graph_.at[shown.target].main_clip) emit(Preload{edge(*main).id});
}

void Engine::enter(NodeIndex pose) {
  if (now_ < saturating_add(burst_start_, kBurstWindowMs)) {
    burst_count_ = saturating_increment(burst_count_);
  } else {
    burst_count_ = 1;
    burst_start_ = now_;
  }
  arrive(pose);
  if (burst_guard_holds()) {
    emit(Error{"clipless_cycle", node_id(pose)});
  } else if (consider(Cause::enter(), false)) {
    return;
  }
  drop_claims_where([pose](const Claim& claim) { return claim.routed && claim.target != pose; });
  show_pose(choose_clip(std::nullopt));
}

void Engine::arrive(NodeIndex pose) {
  pose_ = pose;
  loop_count_ = 0;
  entered_at_ = now_;
  last_pose_clip_.reset();
  screen_.reset();
  pending_.reset();
  emit(PoseEntered{node_id(pose)});
  if (!looping_.empty()) {
    looping_.clear();
    emit(StopSounds{true});
  }
  for (const EdgeIndex preload : preload_list(pose)) emit(Preload{edge(preload).id});
}

std::vector<EdgeIndex> Engine::preload_list(NodeIndex pose) {
  std::vector<EdgeIndex> list;
  const auto add = [&list](EdgeIndex index) {
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
  };
  for (const EdgeIndex any : graph_.any_state) {
    const NodeIndex target = edge(any).target;
    if (target == pose) continue;
    if (const auto hop = route_hop(pose, target)) add(*hop);
  }
  for (const EdgeIndex move : graph_.at[pose].routes_by_priority) add(move);
  return list;
}

void Engine::begin() {
  if (const auto pose = pose_) {
    spend_where([pose](const Fire& fire) { return fire.claim && fire.claim->target == *pose; });
  }
  for (Fire& fire : fires_) fire.claim.reset();
  NodeIndex start = graph_.initial_node;
  for (const EdgeIndex any : graph_.any_state) {
    const Edge& holding = edge(any);
    if (!edge_holds(holding)) continue;
    start = holding.target;
    claim(holding_names(holding), Claim{std::nullopt, start, false});
    break;
  }
  enter(start);
}

void Engine::cut_move() {
  if (screen_ && screen_->role == Screen::Role::MoveClip) emit(Interrupted{edge(screen_->edge).id});
}

}  // namespace tovix::engine
