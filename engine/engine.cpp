#include "engine/engine.h"

#include "engine/input_names.h"

#include <algorithm>
#include <utility>

namespace tovix::engine {

Engine::Engine(Graph graph)
    : graph_(std::move(graph)),
      failed_(graph_.edges.size(), false),
      last_roll_(graph_.nodes.size()),
      visit_marks_(graph_.nodes.size(), 0) {
  reset_values();
}

std::vector<Command> Engine::take_outbox() { return std::exchange(outbox_, {}); }

std::vector<Command> Engine::advance(std::uint64_t now) {
  run_until(now, true);
  return take_outbox();
}

std::vector<Command> Engine::click(std::uint64_t now) { return fire(kClick, false, now); }

std::vector<Command> Engine::hover(bool on, std::uint64_t now) {
  return set(kPointerHover, Value::boolean(on), false, now);
}

std::vector<Command> Engine::setBool(std::string_view name, bool value, bool instant, std::uint64_t now) {
  return set(name, Value::boolean(value), instant, now);
}

std::vector<Command> Engine::setNumber(std::string_view name, double value, bool instant, std::uint64_t now) {
  return set(name, Value::number(value), instant, now);
}

std::vector<Command> Engine::start(std::uint64_t now) {
  run_until(now, true);
  cut_move();
  begin();
  return take_outbox();
}

std::vector<Command> Engine::reset(std::uint64_t now) {
  run_until(now, true);
  cut_move();
  reset_values();
  begin();
  return take_outbox();
}

void Engine::markPlayable(std::string_view edge) {
  if (const auto index = graph_.find_edge(edge)) failed_[*index] = false;
}

void Engine::markUnplayable(std::string_view edge) {
  if (const auto index = graph_.find_edge(edge)) failed_[*index] = true;
}

std::optional<std::uint64_t> Engine::nextWake() const {
  const auto due = next_due();
  if (!due) return std::nullopt;
  return due->at;
}

std::vector<std::string> Engine::pendingFires() const {
  std::vector<std::string> names;
  names.reserve(fires_.size());
  for (const Fire& fire : fires_) names.push_back(fire.name);
  std::sort(names.begin(), names.end());
  return names;
}

void Engine::seed(std::uint64_t seed) { draws_.seed(seed); }

void Engine::useRolls(const std::vector<double>& rolls) { draws_.use(rolls); }

Value Engine::value(std::string_view name) const { return read(resolve(name)); }

Snapshot Engine::state() const {
  Snapshot snapshot;
  snapshot.now = now_;
  if (pose_) snapshot.pose = node_id(*pose_);
  if (screen_) {
    snapshot.showing = screen_->is_clip() ? edge(screen_->edge).id : "still:" + (pose_ ? node_id(*pose_) : "");
    snapshot.moving = screen_->role == Screen::Role::MoveClip;
    snapshot.shown_at = screen_->start;
    snapshot.length = screen_->length;
  }
  if (pending_) {
    snapshot.pending_move = edge(pending_->first_hop).id;
    snapshot.pending = true;
  }
  return snapshot;
}

}  // namespace tovix::engine
