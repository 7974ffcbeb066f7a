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
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "platform/paths.h"
#include "platform/testing/run_on.h"
#include "platform/testing/temp_folder.h"
#include "server/testing/loopback_client.h"
#include "store/app_store.h"
#include "store/testing/runtime_stand_ins.h"
#include "ui/testing/fake_panel_window.h"

namespace {

using namespace tovix;
using Clock = std::chrono::steady_clock;
using platform::testing::runOn;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool answersHealth(std::uint16_t port) {
  server::testing::LoopbackClient client(port);
  client.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const auto answer = client.readToClose(5);
  return answer && answer->starts_with("HTTP/1.1 200");
}

// One launch: a fresh home and the surroundings the store is handed.
class Launch {
 public:
  explicit Launch(platform::MainLoop& loop) : loop_(loop) {}
  ~Launch() {
    runOn(loop_, [this] { store_->stop(); });
    // What stopping set off on the background comes back to the loop before
    // the store goes.
    standIns_.background.waitUntilIdle();
    runOn(loop_, [this] { store_.reset(); });
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  struct Timings {
    double constructMs;
    double startToHealthMs;
  };

  Timings run() {
    // Handing out the surroundings stores the port in the home's defaults,
    // which the program's launch does not do.
    auto surroundings = standIns_.surroundings(loop_, platform::SystemClock::shared(), paths_, panels_, port_);
    const auto begin = Clock::now();
    runOn(loop_, [&] { store_.emplace(std::move(surroundings)); });
    const double constructMs = millisecondsSince(begin);
    const auto started = Clock::now();
    runOn(loop_, [this] { store_->start(); });
    while (!runOn(loop_, [this] {
      return store_->server().lifecycleState() == server::LocalServer::LifecycleState::running;
    }))
      std::this_thread::yield();
    if (!answersHealth(port_)) std::abort();
    return {constructMs, millisecondsSince(started)};
  }

 private:
  platform::MainLoop& loop_;
  platform::testing::TempFolder home_;
  platform::Paths paths_{home_.path()};
  store::testing::RuntimeStandIns standIns_;
  ui::testing::FakePanelWindowFactory panels_;
  const std::uint16_t port_ = server::testing::freeLoopbackPort();
  std::optional<store::AppStore> store_;
};

void StoreStartup(benchmark::State& state) {
  const platform::LogCapture quiet{[](platform::LogStream, const std::string&) {}};
  platform::MainLoop loop;
  std::thread mainThread([&loop] { loop.run(); });
  double constructMs = 0;
  double startToHealthMs = 0;
  for (auto _ : state) {
    Launch launch(loop);
    const auto timings = launch.run();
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
