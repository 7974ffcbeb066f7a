// A long run of hook events through the whole store on a signed-in home with
// the agents' apps running, as a day of busy agents sends them: 20 sessions,
// each turn a PostToolUse and a Stop, each request its own connection to the
// store's own server. The store runs on a main loop of its own thread with
// the real clock. Client threads wait for the main loop to catch up every few
// hundred requests, so the run measures the cost of events rather than the
// length of a queue.
//
// Reported: the main thread's CPU per event, the rate, and the process's
// resident memory before the run, after it (the main loop drained), and once
// the "Task completed" toasts of the run have ended (they live 8 seconds, so
// at thousands of events a second, tens of thousands are live at the end).

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "account/auth_service.h"
#include "account/desktop_credential_store.h"
#include "apps/builtin/testing/agent_apps.h"
#include "bench/store_on_loop.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "platform/testing/run_on.h"
#include "server/http_token.h"
#include "server/testing/loopback_client.h"

namespace {

using namespace tovix;
using Clock = std::chrono::steady_clock;
using platform::testing::runOn;

constexpr int kEvents = 100'000;
constexpr int kClients = 4;
constexpr int kSessions = 20;
// Requests a client sends before it waits for the main loop to drain.
constexpr int kBurst = 250;
// Past the longest toast an event shows.
constexpr auto kToastLifetime = std::chrono::seconds(9);

double threadCpuSeconds(std::thread& thread) {
  clockid_t clock{};
  pthread_getcpuclockid(thread.native_handle(), &clock);
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The store on a signed-in home whose last run completed setup, with every
// agent's program installed, so every agent's app runs.
class SignedInStore {
 public:
  static constexpr const char* kUserId = "soak-user";

  explicit SignedInStore(platform::MainLoop& loop) : store_(loop) {
    auto& standIns = store_.standIns();
    apps::testing::installAgentPrograms(store_.home().path());
    account::DesktopCredentialStore(platform::Defaults::kAppSuiteName, standIns.secrets)
        .writeActiveCredential("soak-credential");
    const auto defaults = platform::Defaults::appSuite(store_.paths(), platform::SystemClock::shared());
    defaults->set(account::AuthService::kUserIdKey, std::string(kUserId));
    defaults->set(dashboard::DesktopSetupGate::completedVersionKey(kUserId),
                  dashboard::DesktopSetupGate::kCurrentSetupVersion);
    standIns.processRunner.version = "1.0.0\n";
    store_.prepare();
    store_.construct();
    store_.startServing();
    hookToken_ = server::HTTPToken(standIns.secrets, std::string(server::HTTPToken::kHookAccount)).current();
  }

  std::string hookRequest(int session, bool stop) const {
    const std::string body =
        std::string(R"({"hook_event_name":")") + (stop ? "Stop" : "PostToolUse") + R"(","session_id":"soak-)" +
        std::to_string(session) + R"(","source":"claude-code","cwd":")" + store_.home().path().string() +
        R"(/work/app","tool_name":"Bash","tool_input":{"command":"ls -la"},"tool_response":{"stdout":"total 0"}})";
    return "POST /hook HTTP/1.1\r\nContent-Type: application/json\r\nAuthorization: Bearer " + hookToken_ +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  std::uint16_t port() const { return store_.port; }

 private:
  bench::StoreOnLoop store_;
  std::string hookToken_;
};

// Sends `count` events from `kClients` threads and returns when the main loop
// has run everything they handed it.
void send(platform::MainLoop& loop, const SignedInStore& store, int count) {
  std::vector<std::string> requests;
  for (int session = 0; session < kSessions; ++session)
    for (bool stop : {false, true}) requests.push_back(store.hookRequest(session, stop));
  std::atomic<int> next{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&] {
      int sinceDrain = 0;
      for (int i; (i = next.fetch_add(1)) < count;) {
        server::testing::LoopbackClient client(store.port());
        client.send(requests[static_cast<std::size_t>(i) % requests.size()]);
        if (!client.readToClose(30)) std::abort();
        if (++sinceDrain == kBurst) {
          runOn(loop, [] {});
          sinceDrain = 0;
        }
      }
    });
  }
  for (auto& client : clients) client.join();
  runOn(loop, [] {});
}

void HookSoak(benchmark::State& state) {
  const platform::LogCapture quiet{[](platform::LogStream, const std::string&) {}};
  platform::MainLoop loop;
  std::thread mainThread([&loop] { loop.run(); });
  {
    SignedInStore store(loop);
    // The first events create the sessions and warm the caches.
    send(loop, store, 2 * kSessions * 10);
    const double residentBefore = residentMegabytes();
    double cpuSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
      const double cpuBefore = threadCpuSeconds(mainThread);
      const auto start = Clock::now();
      send(loop, store, kEvents);
      wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
      cpuSeconds += threadCpuSeconds(mainThread) - cpuBefore;
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double events = static_cast<double>(state.iterations()) * kEvents;
    state.SetItemsProcessed(static_cast<std::int64_t>(events));
    state.counters["main_cpu_us_per_event"] = cpuSeconds * 1e6 / events;
    state.counters["events_per_s"] = events / wallSeconds;
    state.counters["rss_before_mb"] = residentBefore;
    state.counters["rss_after_mb"] = residentMegabytes();
    std::this_thread::sleep_for(kToastLifetime);
    runOn(loop, [] {});
    state.counters["rss_settled_mb"] = residentMegabytes();
  }
  loop.quit();
  mainThread.join();
}
BENCHMARK(HookSoak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
