#include "apps/workwithme/work_flow_timeline.h"

#include <algorithm>
#include <cmath>

namespace tovix::apps {
namespace {

using Tile = WorkFlowTimeline::Tile;
using Round = WorkFlowTimeline::Round;

void openRound(std::vector<Round>& rounds) {
  const auto id = static_cast<std::int64_t>(rounds.size());
  rounds.push_back(Round{id, "Round " + std::to_string(id + 1), {}, false});
}

std::vector<Round> roundsOf(const std::vector<Tile>& tiles, const WorkFlow& flow) {
  std::vector<Round> rounds;
  const std::size_t groupSize = std::max<std::size_t>(flow.customSteps.size(), 1);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    bool opens = false;
    switch (flow.plan) {
      case WorkPlan::classic:
        opens = tiles[i].kind != WorkStep::Kind::rest || rounds.empty();
        break;
      case WorkPlan::writing:
        opens = rounds.empty();
        break;
      case WorkPlan::custom:
        opens = i % groupSize == 0;
        break;
    }
    if (opens) openRound(rounds);
    rounds.back().tiles.push_back(tiles[i]);
    rounds.back().isCurrent = rounds.back().isCurrent || tiles[i].state == Tile::State::current;
  }
  return rounds;
}

}  // namespace

WorkFlowTimeline WorkFlowTimeline::make(const WorkSession& session, platform::Date now) {
  const platform::Date effective = session.effectiveTime(now);
  const double shift = now - effective;
  const WorkSessionPosition position = session.position(now);
  const auto* step = position.step();

  WorkFlowTimeline timeline;
  std::vector<Tile> tiles;
  platform::Date cursor = session.startedAt;
  for (std::size_t i = 0; i < session.steps.size(); ++i) {
    const WorkStep& s = session.steps[i];
    const auto index = static_cast<std::int64_t>(i);
    Tile::State state = Tile::State::done;
    if (step && index == step->index) state = Tile::State::current;
    if (step && index > step->index) state = Tile::State::upcoming;
    const double length = static_cast<double>(s.minutes) * 60.0;
    if (state == Tile::State::current && length > 0) {
      const double fraction = (effective - cursor) / length;
      timeline.progress = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    }
    std::optional<std::string> ownWords;
    if (s.kind == WorkStep::Kind::work && s.activity == WorkActivity::other)
      ownWords = s.label ? s.label : session.flow.label;
    tiles.push_back(
        Tile{index, s.kind, s.activity, session.flow.tileName(s), ownWords, s.minutes, cursor + shift, state});
    cursor += length;
  }
  timeline.rounds = roundsOf(tiles, session.flow);
  if (step) {
    timeline.current = tiles[static_cast<std::size_t>(step->index)];
    if (static_cast<std::size_t>(step->index) + 1 < tiles.size()) {
      timeline.upNext = tiles[static_cast<std::size_t>(step->index) + 1];
    }
    timeline.remaining = std::max(step->endsAt - now, 0.0);
  }
  const auto currentRound =
      std::find_if(timeline.rounds.begin(), timeline.rounds.end(), [](const Round& r) { return r.isCurrent; });
  if (timeline.rounds.size() >= 2 && currentRound != timeline.rounds.end()) {
    timeline.roundText =
        "Round " + std::to_string(currentRound->id + 1) + " of " + std::to_string(timeline.rounds.size());
  }
  timeline.endsAt = session.startedAt + static_cast<double>(totalMinutes(session.steps)) * 60.0 + shift;
  timeline.isPaused = session.pausedAt.has_value();
  return timeline;
}

}  // namespace tovix::apps
