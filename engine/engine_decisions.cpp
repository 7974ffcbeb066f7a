#include <algorithm>

#include "engine/engine.h"
#include "engine/input_names.h"
#include "engine/saturating.h"
#include "engine/timing.h"

namespace tovix::engine {

bool Engine::holds(const Condition& condition) const {
  const double a = read(condition.input).numeric();
  const double b = condition.value.numeric();
  switch (condition.op) {
    case CompareOp::Eq:
      return a == b;
    case CompareOp::Ne:
      return a != b;
    case CompareOp::Gt:
      return a > b;
    case CompareOp::Lt:
      return a < b;
    case CompareOp::Ge:
      return a >= b;
    case CompareOp::Le:
      return a <= b;
  }
  return false;
}

bool Engine::group_holds(const ConditionGroup& group) const {
  return std::all_of(group.begin(), group.end(), [this](const Condition& c) { return holds(c); });
}

bool Engine::edge_holds(const Edge& edge) const {
  return edge.groups.empty() ||
         std::any_of(edge.groups.begin(), edge.groups.end(), [this](const auto& g) { return group_holds(g); });
}

std::vector<std::string_view> Engine::holding_names(const Edge& edge) const {
  std::vector<std::string_view> names;
  for (const auto& group : edge.groups) {
    if (!group_holds(group)) continue;
    for (const Condition& condition : group) {
      if (std::find(names.begin(), names.end(), condition.input) == names.end()) names.push_back(condition.input);
    }
  }
  return names;
}

bool Engine::is_instant(const Edge& edge) const {
  for (const auto& group : edge.groups) {
    if (!group_holds(group)) continue;
    for (const Condition& condition : group) {
      if (instant_inputs_.contains(condition.input)) return true;
      if (const auto index = fire_index(condition.input); index && fires_[*index].instant) return true;
    }
  }
  return false;
}

bool Engine::cuts(const Plan& plan) const { return plan.instant && !edge(plan.edge).source; }

bool Engine::burst_guard_holds() const {
  return burst_count_ > kBurstLimit && now_ < saturating_add(burst_start_, kBurstWindowMs);
}

std::optional<Plan> Engine::decide() {
  if (!pose_) return std::nullopt;
  std::vector<EdgeIndex> candidates;
  for (const EdgeIndex move : graph_.at[*pose_].moves) {
    if (edge_holds(edge(move))) candidates.push_back(move);
  }
  for (const EdgeIndex any : graph_.any_state) {
    if (edge_holds(edge(any))) candidates.push_back(any);
  }
  std::sort(candidates.begin(), candidates.end(),
            [this](EdgeIndex a, EdgeIndex b) { return graph_.by_priority(a, b); });

  for (const EdgeIndex candidate : candidates) {
    const Edge& chosen = edge(candidate);
    const bool instant = is_instant(chosen);
    if (chosen.source) return Plan{candidate, candidate, false, instant};
    // A holding any-state edge to the current pose keeps the engine here and
    // hides every lower candidate.
    if (chosen.target == *pose_) return std::nullopt;
    if (instant) return Plan{candidate, candidate, false, true};
    if (const auto hop = route_hop(*pose_, chosen.target)) return Plan{candidate, *hop, true, false};
  }
  return std::nullopt;
}

bool Engine::starts_at_once(const Plan& plan, const Cause& cause) const {
  const Edge& decided = edge(plan.edge);
  const bool conditional = !decided.groups.empty();
  switch (cause.kind) {
    case Cause::Kind::Enter:
      return conditional;
    case Cause::Kind::ClipEnd:
      return true;
    case Cause::Kind::Input:
      if (plan.instant) return true;
      break;
    case Cause::Kind::Release:
      if (cause.released == plan.edge ? plan.instant : conditional || plan.instant) return true;
      break;
  }
  // Held inputs and stills are followed at once.
  for (const auto& group : decided.groups) {
    if (!group_holds(group)) continue;
    for (const Condition& condition : group) {
      if (is_held_input(condition.input) && read(condition.input).truthy()) {
        return true;
      }
    }
  }
  return conditional && screen_ && screen_->role == Screen::Role::Still;
}

bool Engine::consider(Cause cause, bool spend_unclaimed) {
  if (!pose_) return false;
  if (burst_guard_holds()) {
    pending_.reset();
    return false;
  }
  if (!screen_ || screen_->role != Screen::Role::MoveClip) {
    const auto plan = decide();
    if (!plan) {
      pending_.reset();
      return false;
    }
    if (!starts_at_once(*plan, cause)) {
      pending_ = plan;
      return false;
    }
    start_plan(*plan, spend_unclaimed);
    return true;
  }

  // A move is on screen: only an instant change that leads elsewhere cuts it.
  pending_.reset();
  if (cause.kind == Cause::Kind::Enter || cause.kind == Cause::Kind::ClipEnd) return false;
  const auto plan = decide();
  if (!plan || !plan->instant) return false;
  const EdgeIndex on_screen = screen_->edge;
  if (!cuts(*plan) && plan->first_hop == on_screen) return false;
  emit(Interrupted{edge(on_screen).id});
  const NodeIndex target = edge(plan->edge).target;
  drop_claims_where([target](const Claim& claim) { return claim.target != target; });
  start_plan(*plan, false);
  return true;
}

}  // namespace tovix::engine
