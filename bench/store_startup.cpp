// Start-up of the whole store on a fresh home, as the program's first launch:
// from constructing it to its server listening and answering GET /health on
// its port. The store runs on a main loop of its own thread with the real
// clock; its surroundings (background pool, I/O threads, temporary home) are
// made before the timed region, and stopping and destroying it come after.
//
// Reported: the time to a served /health, and its two halves, constructing
// the store and the rest (start() until the first answer).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/store_on_loop.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "server/testing/loopback_client.h"

namespace {

using namespace tovix;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool answersHealth(std::uint16_t port) {
  server::testing::LoopbackClient client(port);
  client.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const auto answer = client.readToClose(5);
  return answer && answer->starts_with("HTTP/1.1 200");
}

struct Timings {
  double constructMs;
  double startToHealthMs;
};

// One launch on a fresh home.
Timings launch(platform::MainLoop& loop) {
  bench::StoreOnLoop store(loop);
  store.prepare();
  const auto begin = Clock::now();
  store.construct();
  const double constructMs = millisecondsSince(begin);
  const auto started = Clock::now();
  store.startServing();
  if (!answersHealth(store.port)) std::abort();
  return {constructMs, millisecondsSince(started)};
}

void StoreStartup(benchmark::State& state) {
  const platform::LogCapture quiet{[](platform::LogStream, const std::string&) {}};
  platform::MainLoop loop;
  std::thread mainThread([&loop] { loop.run(); });
  double constructMs = 0;
  double startToHealthMs = 0;
  for (auto _ : state) {
    const auto timings = launch(loop);
    state.SetIterationTime((timings.constructMs + timings.startToHealthMs) / 1e3);
    constructMs += timings.constructMs;
    startToHealthMs += timings.startToHealthMs;
  }
  loop.quit();
  mainThread.join();
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["construct_ms"] = constructMs / iterations;
  state.counters["start_to_health_ms"] = startToHealthMs / iterations;
}
BENCHMARK(StoreStartup)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
