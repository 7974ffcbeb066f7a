#include "apps/workwithme/work_session.h"

#include <algorithm>

#include "apps/workwithme/work_flow_json.h"
#include "platform/json_members.h"
#include "platform/json_reader.h"

namespace tovix::apps {

WorkSession WorkSession::begin(platform::Uuid id, const WorkFlow& clampedFlow, platform::Date now) {
  WorkSession session;
  session.id = id;
  session.flow = clampedFlow;
  session.steps = clampedFlow.steps();
  session.startedAt = now;
  return session;
}

platform::Date WorkSession::effectiveTime(platform::Date now) const {
  return pausedAt.value_or(now) - pausedSeconds.value_or(0) + skippedSeconds.value_or(0);
}

WorkSessionPosition WorkSession::position(platform::Date now) const {
  const platform::Date effective = effectiveTime(now);
  const double shift = now - effective;
  platform::Date cursor = startedAt;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const platform::Date end = cursor + static_cast<double>(steps[i].minutes) * 60.0;
    if (effective < end) {
      return {WorkSessionPosition::Step{static_cast<std::int64_t>(i), cursor + shift, end + shift}};
    }
    cursor = end;
  }
  return {WorkSessionPosition::Finished{cursor + shift}};
}

WorkSession WorkSession::resumed(platform::Date now) const {
  if (!pausedAt) return *this;
  WorkSession copy = *this;
  copy.pausedSeconds = pausedSeconds.value_or(0) + std::max(now - *pausedAt, 0.0);
  copy.pausedAt.reset();
  return copy;
}

WorkSession WorkSession::skippingCurrentStep(platform::Date now) const {
  const WorkSessionPosition at = position(now);
  const auto* step = at.step();
  if (!step) return *this;
  WorkSession copy = *this;
  copy.skippedSeconds = skippedSeconds.value_or(0) + std::max(step->endsAt - now, 0.0);
  return copy;
}

std::int64_t WorkSession::workStepCount() const {
  return std::count_if(steps.begin(), steps.end(), [](const WorkStep& s) { return s.kind == WorkStep::Kind::work; });
}

const WorkStep* WorkSession::stepAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(steps.size())) return nullptr;
  return &steps[static_cast<std::size_t>(index)];
}

std::string WorkSession::progressText(std::int64_t index) const {
  if (!stepAt(index)) return {};
  if (flow.plan != WorkPlan::classic) {
    return "Step " + std::to_string(index + 1) + " of " + std::to_string(steps.size());
  }
  const auto end = steps.begin() + index + 1;
  const std::int64_t round = std::max<std::int64_t>(
      1, std::count_if(steps.begin(), end, [](const WorkStep& s) { return s.kind == WorkStep::Kind::work; }));
  return "Round " + std::to_string(round) + " of " + std::to_string(workStepCount());
}

std::string WorkSession::nextText(std::int64_t index) const {
  if (index + 1 >= 0) {
    if (const WorkStep* next = stepAt(index + 1)) {
      return "Next: " + flow.stepName(*next) + " " + std::to_string(next->minutes) + " min";
    }
  }
  return flow.plan == WorkPlan::classic ? "Last round" : "Last step";
}

bool WorkSession::isRestTone(std::int64_t index) const {
  const WorkStep* step = stepAt(index);
  if (!step) return false;
  return step->kind == WorkStep::Kind::rest || (flow.plan == WorkPlan::writing && index > 0);
}

nlohmann::json workSessionJson(const WorkSession& session) {
  nlohmann::json json = nlohmann::json::object();
  json["id"] = session.id.text();
  json["flow"] = session.flow;
  json["steps"] = session.steps;
  json["startedAt"] = session.startedAt;
  json["announcedStepIndex"] = session.announcedStepIndex;
  if (session.pausedAt) json["pausedAt"] = *session.pausedAt;
  if (session.pausedSeconds) json["pausedSeconds"] = *session.pausedSeconds;
  if (session.skippedSeconds) json["skippedSeconds"] = *session.skippedSeconds;
  return json;
}

WorkSession workSessionFromJson(const nlohmann::json& json) {
  const platform::JsonObjectReader reader(json);
  WorkSession session;
  session.id = platform::requiredMember<platform::Uuid>(reader, "id");
  session.flow = platform::requiredMember<WorkFlow>(reader, "flow");
  session.steps = platform::requiredMember<std::vector<WorkStep>>(reader, "steps");
  session.startedAt = platform::requiredMember<double>(reader, "startedAt");
  session.announcedStepIndex = platform::requiredMember<std::int64_t>(reader, "announcedStepIndex");
  session.pausedAt = reader.number("pausedAt");
  session.pausedSeconds = reader.number("pausedSeconds");
  session.skippedSeconds = reader.number("skippedSeconds");
  return session;
}

}  // namespace tovix::apps
