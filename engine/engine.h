#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/command.h"
#include "engine/fire.h"
#include "engine/graph.h"
#include "engine/plan.h"
#include "engine/random_draws.h"
#include "engine/screen.h"
#include "engine/text_map.h"
#include "engine/value.h"

namespace tovix::engine {

// A snapshot of the engine for diagnostics and preloading.
struct Snapshot {
  std::uint64_t now = 0;
  std::optional<std::string> pose;
  std::optional<std::string> showing;  // an edge id, or "still:" and the pose id
  bool moving = false;
  std::uint64_t shown_at = 0;
  std::uint64_t length = 0;
  std::optional<std::string> pending_move;  // first move of the plan waiting for the clip's end
  bool pending = false;
};

// The runtime of one animation graph. Inputs, the host's clip reports and the
// play-clock time go in; each operation returns the commands it produced, in
// order. Time moves only through the `now` values passed in and never goes
// back. Not thread-safe: the boundary serialises calls.
//
// The members are defined by concern: inputs and fires (engine_inputs.cpp),
// decisions (engine_decisions.cpp), plans, routes and arrival
// (engine_routes.cpp), clip choice (engine_clips.cpp), screen timing, clip
// reports and previews (engine_screen.cpp).
class Engine {
 public:
  // The new engine has no pose; its inputs hold their declared defaults.
  explicit Engine(Graph graph);

  std::vector<Command> advance(std::uint64_t now);
  std::vector<Command> click(std::uint64_t now);
  std::vector<Command> clipEnded(std::string_view edge, std::uint64_t now);
  std::vector<Command> clipFailed(std::string_view edge, std::uint64_t now);
  std::vector<Command> clipShown(std::string_view edge, std::uint64_t now);
  std::vector<Command> fire(std::string_view name, bool instant, std::uint64_t now);
  std::vector<Command> hover(bool on, std::uint64_t now);
  void markPlayable(std::string_view edge);
  void markUnplayable(std::string_view edge);
  std::optional<std::uint64_t> nextWake() const;
  // Sorted by byte order.
  std::vector<std::string> pendingFires() const;
  std::vector<Command> previewPlayMove(std::string_view edge, std::uint64_t now);
  std::vector<Command> previewShowPose(std::string_view pose, std::uint64_t now);
  std::vector<Command> reset(std::uint64_t now);
  void seed(std::uint64_t seed);
  std::vector<Command> setBool(std::string_view name, bool value, bool instant, std::uint64_t now);
  std::vector<Command> setNumber(std::string_view name, double value, bool instant, std::uint64_t now);
  std::vector<Command> start(std::uint64_t now);
  Snapshot state() const;
  void useRolls(const std::vector<double>& rolls);
  // The value of the resolved input; does not touch the clock.
  Value value(std::string_view name) const;

 private:
  template <class C>
  void emit(C command) {
    outbox_.emplace_back(std::move(command));
  }
  std::vector<Command> take_outbox();
  const Edge& edge(EdgeIndex index) const { return graph_.edges[index]; }
  const std::string& node_id(NodeIndex index) const { return graph_.nodes[index]; }

  // Inputs and fires.
  std::string resolve(std::string_view name) const;
  Value read(std::string_view name) const;
  bool other_behaviour_active() const;
  std::vector<Command> set(std::string_view name, Value value, bool instant, std::uint64_t now);
  void fire_name(std::string_view name, bool instant);
  std::optional<std::size_t> fire_index(std::string_view name) const;
  // Removes, in list order, every fire the test holds for, reporting each.
  template <class Test>
  void spend_where(Test test);
  template <class Test>
  void drop_claims_where(Test test);
  void claim(const std::vector<std::string_view>& names, const Claim& claim);
  void reset_values();

  // Conditions and decisions.
  bool holds(const Condition& condition) const;
  bool group_holds(const ConditionGroup& group) const;
  bool edge_holds(const Edge& edge) const;
  std::vector<std::string_view> holding_names(const Edge& edge) const;
  bool is_instant(const Edge& edge) const;
  std::optional<Plan> decide();
  bool consider(Cause cause, bool spend_unclaimed);
  bool starts_at_once(const Plan& plan, const Cause& cause) const;
  bool cuts(const Plan& plan) const;
  bool burst_guard_holds() const;

  // Plans, routes and arrival.
  void start_plan(const Plan& plan, bool spend_unclaimed);
  // The moves from a pose toward a goal pose; it depends on the graph alone.
  struct RouteOptions {
    std::optional<EdgeIndex> direct;  // the best move straight to the goal
    std::vector<EdgeIndex> reaching;  // otherwise the moves that reach it, in route order
  };
  std::optional<EdgeIndex> route_hop(NodeIndex from, NodeIndex goal);
  const RouteOptions& route_options(NodeIndex from, NodeIndex goal);
  std::optional<std::size_t> route_length(NodeIndex from, NodeIndex start, NodeIndex goal);
  void show_move(EdgeIndex move);
  void enter(NodeIndex pose);
  void arrive(NodeIndex pose);
  std::vector<EdgeIndex> preload_list(NodeIndex pose);
  void begin();
  void cut_move();

  // Clip choice at a pose.
  std::optional<EdgeIndex> choose_clip(std::optional<EdgeIndex> previous);
  void show_pose(std::optional<EdgeIndex> choice);
  void show_pose_clip(EdgeIndex loop);
  void show_still(std::uint64_t ms);
  void stand_in(EdgeIndex loop);
  double rate(const Edge& edge) const;

  // Screen timing and clip reports.
  std::optional<Due> next_due() const;
  void run_until(std::uint64_t now, bool advance);
  void report_time(std::uint64_t now);
  bool clip_on_screen(EdgeIndex index) const;
  void screen_ended();
  void fail_on_screen(EdgeIndex index, std::string_view code);

  std::optional<EdgeIndex> last_pose_clip_;
  std::optional<Screen> screen_;
  std::optional<Plan> pending_;
  Graph graph_;
  RandomDraws draws_;
  std::vector<Command> outbox_;
  std::vector<Fire> fires_;  // in the order they were made
  std::optional<NodeIndex> pose_;
  std::vector<bool> failed_;                       // by edge
  std::vector<std::optional<EdgeIndex>> last_roll_;  // by node
  TextMap<Value> values_;
  TextSet instant_inputs_;
  std::vector<EdgeIndex> looping_;  // edges whose looping sound plays
  std::uint64_t now_ = 0;
  std::uint32_t burst_count_ = 0;
  std::uint64_t burst_start_ = 0;
  std::uint64_t entered_at_ = 0;
  std::uint32_t loop_count_ = 0;

  // Route options by (from, goal), and scratch space of the route search.
  std::unordered_map<std::uint64_t, RouteOptions> route_cache_;
  std::vector<std::uint32_t> visit_marks_;
  std::uint32_t visit_mark_ = 0;
  std::vector<std::pair<NodeIndex, std::size_t>> route_queue_;
};

template <class Test>
void Engine::spend_where(Test test) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fires_.size(); ++i) {
    if (test(fires_[i])) {
      emit(Spent{fires_[i].name, fires_[i].claim.has_value()});
    } else {
      if (kept != i) fires_[kept] = std::move(fires_[i]);
      ++kept;
    }
  }
  fires_.resize(kept);
}

template <class Test>
void Engine::drop_claims_where(Test test) {
  for (Fire& fire : fires_) {
    if (fire.claim && test(*fire.claim)) fire.claim.reset();
  }
}

}  // namespace tovix::engine
