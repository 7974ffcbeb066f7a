// Hook requests against the real server on loopback: each request is its own
// connection, as the hook program makes them, from several client threads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "server/asio_listener.h"
#include "server/testing/loopback_client.h"
#include "server/testing/server_fixture.h"

namespace {

using namespace tovix;
using Clock = std::chrono::steady_clock;

// A running server whose main loop is pumped by a thread of its own.
struct RunningServer {
  RunningServer() {
    fixture.server->callbacks().onEventReceived = [](const agents::AgentEvent&) {};
    fixture.server->start();
    pump = std::thread([this] {
      while (!stopping) {
        if (fixture.loop.runPending() == 0) std::this_thread::yield();
      }
    });
    while (fixture.server->lifecycleState() != server::LocalServer::LifecycleState::running)
      std::this_thread::yield();
    request = fixture.hookRequest(
        R"({"hook_event_name":"PostToolUse","session_id":"bench","source":"claude-code","tool_name":"Bash",)"
        R"("tool_input":{"command":"ls -la"},"tool_response":{"stdout":"total 0"}})");
  }
  ~RunningServer() {
    stopping = true;
    pump.join();
  }

  platform::LogCapture quiet{[](platform::LogStream, const std::string&) {}};
  std::uint16_t port = server::testing::freeLoopbackPort();
  server::IoThreads io{2};
  server::AsioListenerFactory listeners{io, {}};
  server::testing::ServerFixture fixture{listeners, port};
  std::atomic<bool> stopping{false};
  std::thread pump;
  std::string request;
};

void HookRequests(benchmark::State& state) {
  static RunningServer server;
  const int clients = static_cast<int>(state.range(0));
  const int perClient = 500;
  std::vector<double> latencies;
  for (auto _ : state) {
    std::vector<std::vector<double>> perThread(clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        for (int i = 0; i < perClient; ++i) {
          const auto start = Clock::now();
          server::testing::LoopbackClient client(server.port);
          client.send(server.request);
          if (!client.readToClose(5)) std::abort();
          perThread[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
      });
    }
    for (auto& thread : threads) thread.join();
    for (auto& values : perThread) latencies.insert(latencies.end(), values.begin(), values.end());
  }
  std::sort(latencies.begin(), latencies.end());
  state.SetItemsProcessed(static_cast<std::int64_t>(latencies.size()));
  state.counters["p50_us"] = latencies[latencies.size() / 2];
  state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(HookRequests)->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
