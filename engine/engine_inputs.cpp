#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input_names.h"

namespace tovix::engine {

namespace {

bool is_other_behaviour(std::string_view name) { return name.starts_with(kBehaviourPrefix) && name != kRest; }

}  // namespace

std::string Engine::resolve(std::string_view name) const {
  if (name.find("::") != std::string_view::npos || graph_.inputs.contains(name)) return std::string(name);
  std::string behaviour = std::string(kBehaviourPrefix) + std::string(name);
  if (std::find(kBehaviours.begin(), kBehaviours.end(), name) != kBehaviours.end() ||
      graph_.inputs.contains(behaviour)) {
    return behaviour;
  }
  return std::string(kActionPrefix) + std::string(name);
}

Value Engine::read(std::string_view name) const {
  if (name == kLoopCount) return Value::number(loop_count_);
  if (name == kNodeTime) return Value::number(now_ >= entered_at_ ? static_cast<double>(now_ - entered_at_) : 0.0);
  if (name == kRest) return Value::boolean(!other_behaviour_active());
  if (fire_index(name)) return Value::boolean(true);
  if (const auto stored = values_.find(name); stored != values_.end()) return stored->second;
  return Value::boolean(false);
}

bool Engine::other_behaviour_active() const {
  for (const auto& [name, value] : values_) {
    if (value.truthy() && is_other_behaviour(name)) return true;
  }
  return std::any_of(fires_.begin(), fires_.end(), [](const Fire& fire) { return is_other_behaviour(fire.name); });
}

std::vector<Command> Engine::set(std::string_view name, Value value, bool instant, std::uint64_t now) {
  run_until(now, true);
  if (!std::isfinite(value.numeric())) {
    emit(Error{"bad_value", std::string(name)});
    return take_outbox();
  }
  std::string resolved = resolve(name);
  if (resolved.starts_with(kNodePrefix) || resolved == kRest) {
    emit(Error{"read_only", std::move(resolved)});
    return take_outbox();
  }
  if (const DeclaredInput* input = graph_.input(resolved); input && input->kind == "trigger") {
    if (value.truthy()) {
      fire_name(resolved, instant);
    } else if (const auto index = fire_index(resolved)) {
      fires_.erase(fires_.begin() + static_cast<std::ptrdiff_t>(*index));
      consider(Cause::input(), false);
    }
    return take_outbox();
  }

  instant = instant && value.truthy();
  const auto stored = values_.find(resolved);
  const bool was_instant = instant_inputs_.contains(resolved);
  if (stored != values_.end() && stored->second == value && was_instant == instant) return take_outbox();

  const bool was_truthy = stored != values_.end() && stored->second.truthy();
  if (instant) {
    instant_inputs_.insert(resolved);
  } else if (was_instant) {
    instant_inputs_.erase(resolved);
  }
  const bool released = is_held_input(resolved) && was_truthy && !value.truthy();
  values_.insert_or_assign(std::move(resolved), value);

  consider(released ? Cause::release(pending_ ? std::optional(pending_->edge) : std::nullopt) : Cause::input(),
           false);
  return take_outbox();
}

std::vector<Command> Engine::fire(std::string_view name, bool instant, std::uint64_t now) {
  run_until(now, true);
  fire_name(name, instant);
  return take_outbox();
}

void Engine::fire_name(std::string_view name, bool instant) {
  std::string resolved = resolve(name);
  if (const auto index = fire_index(resolved)) {
    Fire& pending = fires_[*index];
    if (instant && !pending.instant) {
      pending.instant = true;
      consider(Cause::input(), false);
    }
    return;
  }
  fires_.push_back(Fire{std::move(resolved), instant, std::nullopt});
  consider(Cause::input(), false);
}

std::optional<std::size_t> Engine::fire_index(std::string_view name) const {
  for (std::size_t i = 0; i < fires_.size(); ++i) {
    if (fires_[i].name == name) return i;
  }
  return std::nullopt;
}

void Engine::claim(const std::vector<std::string_view>& names, const Claim& claim) {
  for (Fire& fire : fires_) {
    if (!fire.claim && std::find(names.begin(), names.end(), fire.name) != names.end()) fire.claim = claim;
  }
}

void Engine::reset_values() {
  values_.clear();
  for (const auto& [name, input] : graph_.inputs) {
    if (input.kind == "trigger" || name.starts_with(kNodePrefix) || name == kRest) continue;
    values_.emplace(name, input.default_value);
  }
  instant_inputs_.clear();
  fires_.clear();
  pose_.reset();
  screen_.reset();
  pending_.reset();
  loop_count_ = 0;
  entered_at_ = now_;
}

}  // namespace tovix::engine
