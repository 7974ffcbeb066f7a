#include "apps/workwithme/work_with_me_panel_state.h"

#include "apps/workwithme/work_flow_json.h"
#include "platform/enum_names.h"
#include "platform/json_dates.h"
#include "platform/json_members.h"
#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using State = WorkWithMePanelState;

constexpr auto kPhases = platform::enumNames<State::Phase>(
    {{State::Phase::setup, "setup"}, {State::Phase::running, "running"}, {State::Phase::finished, "finished"}});
constexpr auto kTones = platform::enumNames<State::Tone>({{State::Tone::work, "work"}, {State::Tone::rest, "rest"}});

platform::Date requiredInstant(const platform::JsonObjectReader& reader, std::string_view key) {
  return platform::dateFromSecondsSince2001(platform::requiredMember<double>(reader, key));
}

}  // namespace

void to_json(nlohmann::json& json, const WorkWithMePanelState& state) {
  json = nlohmann::json::object();
  json["phase"] = kPhases.name(state.phase);
  json["mascotName"] = state.mascotName;
  if (state.lastFlow) json["lastFlow"] = *state.lastFlow;
  json["activities"] = nlohmann::json::array();
  for (const State::Activity& activity : state.activities) {
    json["activities"].push_back({{"id", rawValue(activity.id)}, {"label", activity.label}, {"ready", activity.ready}});
  }
  if (const auto& running = state.running) {
    nlohmann::json r = {{"title", running->title},
                        {"roundText", running->roundText},
                        {"nextText", running->nextText},
                        {"startsAt", platform::secondsSince2001(running->startsAt)},
                        {"endsAt", platform::secondsSince2001(running->endsAt)},
                        {"tone", kTones.name(running->tone)}};
    if (running->pausedAt) r["pausedAt"] = platform::secondsSince2001(*running->pausedAt);
    json["running"] = std::move(r);
  }
  if (state.summary) json["summary"] = *state.summary;
}

void from_json(const nlohmann::json& json, WorkWithMePanelState& state) {
  const platform::JsonObjectReader reader(json);
  state.phase = platform::requiredCase(reader, "phase", kPhases);
  state.mascotName = reader.requiredString("mascotName");
  state.lastFlow.reset();
  if (const auto* flow = reader.find("lastFlow")) state.lastFlow = flow->get<WorkFlow>();
  state.activities.clear();
  for (const auto& entry : platform::requiredMember<std::vector<platform::JsonObjectReader>>(reader, "activities")) {
    State::Activity activity;
    activity.id = platform::requiredParsed(entry, "id", workActivityFromRawValue);
    activity.label = entry.requiredString("label");
    activity.ready = platform::requiredMember<bool>(entry, "ready");
    state.activities.push_back(std::move(activity));
  }
  state.running.reset();
  if (const auto* running = reader.find("running")) {
    const platform::JsonObjectReader r(*running, reader.codingPath("running"));
    State::Running value;
    value.title = r.requiredString("title");
    value.roundText = r.requiredString("roundText");
    value.nextText = r.requiredString("nextText");
    value.startsAt = requiredInstant(r, "startsAt");
    value.endsAt = requiredInstant(r, "endsAt");
    value.tone = platform::requiredCase(r, "tone", kTones);
    if (const auto paused = r.number("pausedAt")) value.pausedAt = platform::dateFromSecondsSince2001(*paused);
    state.running = std::move(value);
  }
  state.summary = reader.string("summary");
}

}  // namespace tovix::apps
