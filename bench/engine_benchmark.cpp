// Loading a large delivery document, and steady-state stepping of an engine
// whose inputs change on nearly every call, directly and through the boundary.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <variant>

#include "engine/engine.h"
#include "engine/load.h"
#include "player/tovix_engine.h"

namespace {

constexpr std::array<const char*, 12> kBehaviours = {"attention", "working", "focus",   "celebrate",
                                                     "error",     "waiting", "ambient", "rhythm",
                                                     "heldShake", "falling", "heldContact", "pointerHover"};

std::string edge(const std::string& id, const std::string& from, const std::string& to, double seconds,
                 const std::string& extra = "") {
  return "{\"id\":\"" + id + "\",\"source\":\"" + from + "\",\"target\":\"" + to + "\",\"isLoop\":" +
         (from == to ? "true" : "false") + ",\"duration\":" + std::to_string(seconds) +
         ",\"videos\":{\"hevc\":\"https://cdn.example/" + id + ".mov\",\"variants\":{\"256\":{\"hevc\":\"a\"}}}" +
         extra + "}";
}

std::string condition(const std::string& input, const char* op, const std::string& value) {
  return "{\"input\":\"" + input + "\",\"op\":\"" + op + "\",\"value\":" + value + "}";
}

// A graph of `poses` poses, each with a main loop, two variations, a loop on
// a trigger, a move to the next pose and a move to a far pose, plus one
// any-state edge per built-in behaviour.
std::string document(int poses) {
  std::string nodes;
  std::string edges;
  const auto add_edge = [&edges](const std::string& text) { edges += (edges.empty() ? "" : ",") + text; };
  for (int i = 0; i < poses; ++i) {
    const std::string p = "p" + std::to_string(i);
    nodes += (i ? ",{\"id\":\"" : "{\"id\":\"") + p + "\",\"name\":\"Pose " + std::to_string(i) + "\"}";
    add_edge(edge(p + "_main", p, p, 2.0, ",\"speedInput\":\"energy\""));
    add_edge(edge(p + "_var1", p, p, 1.5));
    add_edge(edge(p + "_var2", p, p, 1.0, ",\"sound\":{\"url\":\"s.m4a\",\"loop\":false}"));
    add_edge(edge(p + "_tap", p, p, 0.5, ",\"conditions\":[" + condition("tap", "==", "true") + "]"));
    add_edge(edge(p + "_next", p, "p" + std::to_string((i + 1) % poses), 0.8,
                  ",\"conditions\":[" + condition("mood", "==", std::to_string(i % 5)) + "]"));
    add_edge(edge(p + "_far", p, "p" + std::to_string((i * 7 + 3) % poses), 1.2,
                  ",\"priority\":" + std::to_string(i % 3) + ",\"conditionGroups\":[[" +
                      condition("behavior::working", "==", "true") + "," + condition("mood", ">", "2") + "],[" +
                      condition("node::nodeTime", ">", "4000") + "]]"));
  }
  for (std::size_t k = 0; k < kBehaviours.size(); ++k) {
    const std::string target = "p" + std::to_string(static_cast<int>(k) * poses / 12);
    add_edge("{\"id\":\"any_" + std::string(kBehaviours[k]) + "\",\"source\":\"*\",\"target\":\"" + target +
             "\",\"isLoop\":false,\"duration\":1,\"priority\":" + std::to_string(10 + k) + ",\"conditions\":[" +
             condition("behavior::" + std::string(kBehaviours[k]), "==", "true") + "]}");
  }
  return "{\"deliverySchemaVersion\":1,\"playerContract\":1,\"requires\":[\"any-state\",\"condition-groups\"],"
         "\"release\":{\"id\":\"r1\",\"notes\":[1,2,{\"a\":[]}]},\"runtimeGraph\":{\"runtimeGraphSchemaVersion\":1,"
         "\"initialNode\":\"p0\",\"nodes\":[" +
         nodes + "],\"edges\":[" + edges +
         "],\"inputs\":[{\"name\":\"energy\",\"type\":\"number\",\"default\":1},"
         "{\"name\":\"mood\",\"type\":\"number\",\"default\":0},{\"name\":\"tap\",\"type\":\"trigger\","
         "\"default\":false}]}}";
}

void BM_LoadDocument(benchmark::State& state) {
  const std::string text = document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto loaded = tovix::engine::load(text);
    if (!std::holds_alternative<tovix::engine::Engine>(loaded)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["edges"] = static_cast<double>(state.range(0) * 6 + 12);
}
BENCHMARK(BM_LoadDocument)->Arg(300)->Unit(benchmark::kMicrosecond);

// The host's side of one step: an input change on every call, a behaviour or
// a trigger every few calls, and the clip on screen reported shown and ended.
template <class AnyEngine>
void step(AnyEngine& engine, std::uint64_t i, std::uint64_t& now, int& calls) {
  engine.setNumber("mood", static_cast<double>(i % 7), i % 5 == 0, now);
  ++calls;
  if (i % 3 == 0) {
    engine.setBool(kBehaviours[i % kBehaviours.size()], (i / 12) % 2 == 0, false, now);
    ++calls;
  }
  if (i % 4 == 0) {
    engine.fire("tap", false, now);
    ++calls;
  }
  const auto showing = engine.state().showing;
  ++calls;
  if (showing && showing->rfind("still:", 0) != 0) {
    engine.clipShown(*showing, now);
    now += 700;
    engine.clipEnded(*showing, now);
    calls += 2;
  } else {
    now += 1000;
    engine.advance(now);
    ++calls;
  }
}

template <class AnyEngine>
void run_steps(benchmark::State& state, AnyEngine& engine) {
  engine.start(0);
  std::uint64_t now = 0;
  std::uint64_t i = 0;
  int calls = 0;
  for (auto _ : state) step(engine, i++, now, calls);
  state.SetItemsProcessed(calls);
  state.counters["calls/step"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}

void BM_StepEngine(benchmark::State& state) {
  auto engine = std::get<tovix::engine::Engine>(tovix::engine::load(document(300)));
  run_steps(state, engine);
}
BENCHMARK(BM_StepEngine)->Unit(benchmark::kMicrosecond);

void BM_StepThroughBoundary(benchmark::State& state) {
  tovix::player::TovixEngine engine(document(300));
  run_steps(state, engine);
}
BENCHMARK(BM_StepThroughBoundary)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
