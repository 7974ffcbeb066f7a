// Hook requests against the real server on loopback, each its own connection
// as the hook program makes them, from 4 and 32 client threads; and the same
// load, in the same run, against a minimal responder that only frames the
// request and writes a fixed answer, as the yardstick for the rate.
//
// Reported: requests per second, the serving side's CPU per request (the
// process's CPU time less the client threads' own), p50 and p99 latency, and
// the server's rate as a share of the responder's.

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "agents/connectors/connector_registry.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "platform/testing/run_on.h"
#include "server/asio_listener.h"
#include "server/local_hook_router.h"
#include "server/server_port_setting.h"
#include "server/testing/loopback_client.h"
#include "server/testing/server_fixture.h"

namespace {

using namespace tovix;
using Clock = std::chrono::steady_clock;
using platform::testing::runOn;

constexpr std::string_view kHookBody =
    R"({"hook_event_name":"PostToolUse","session_id":"bench","source":"claude-code","tool_name":"Bash",)"
    R"("tool_input":{"command":"ls -la"},"tool_response":{"stdout":"total 0"}})";

double cpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The server as the application runs it: a main loop on a thread of its own,
// one I/O thread, and the hook router behind the server.
class RunningServer {
 public:
  RunningServer() {
    mainThread_ = std::thread([this] { loop_.run(); });
    surroundings_.appDefaults->set(server::kServerPortKey, static_cast<std::int64_t>(port));
    runOn(loop_, [this] {
      server_ = server::LocalServer::create({.main = loop_,
                                             .appDefaults = *surroundings_.appDefaults,
                                             .listeners = listeners_,
                                             .portFiles = surroundings_.portFiles,
                                             .hookDiagnostics = surroundings_.hookDiagnostics,
                                             .crashDiagnostics = surroundings_.crash,
                                             .clock = platform::SystemClock::shared(),
                                             .apiToken = surroundings_.apiToken,
                                             .hookToken = surroundings_.hookToken},
                                            {.firstPort = port, .lastPort = port, .retryPasses = 0});
      router_ = server::LocalHookRouter::create(
          *server_, *connectors_,
          {.main = loop_, .diagnostics = surroundings_.hookDiagnostics, .analytics = surroundings_.analytics,
           .clock = platform::SystemClock::shared()});
      router_->wire();
      server_->start();
    });
    while (!runOn(loop_, [this] { return server_->lifecycleState() == server::LocalServer::LifecycleState::running; }))
      std::this_thread::yield();
    request = surroundings_.hookRequest(std::string(kHookBody));
  }
  ~RunningServer() {
    runOn(loop_, [this] {
      router_.reset();
      server_.reset();
    });
    loop_.quit();
    mainThread_.join();
  }

  const std::uint16_t port = server::testing::freeLoopbackPort();
  std::string request;

 private:
  platform::LogCapture quiet_{[](platform::LogStream, const std::string&) {}};
  server::IoThreads io_{1};
  server::AsioListenerFactory listeners_{io_, {}};
  // Settings, secrets, diagnostics and port files in a temporary home; its own
  // server on a manual loop is never started.
  server::testing::ServerFixture surroundings_;
  platform::MainLoop loop_;
  std::shared_ptr<agents::ConnectorRegistry> connectors_ = agents::ConnectorRegistry::create(
      {.main = loop_, .clock = platform::SystemClock::shared(), .diagnostics = surroundings_.hookDiagnostics});
  std::shared_ptr<server::LocalServer> server_;
  std::shared_ptr<server::LocalHookRouter> router_;
  std::thread mainThread_;
};

// The least a loopback HTTP server can do: one thread, epoll, read until the
// header end and the announced body, write a fixed answer, close.
class MinimalResponder {
 public:
  MinimalResponder() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, SOMAXCONN) != 0)
      std::abort();
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    watch(listener_, &listener_);
    watch(stop_, &stop_);
    thread_ = std::thread([this] { run(); });
  }
  ~MinimalResponder() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(stop_, &one, sizeof one);
    thread_.join();
    ::close(stop_);
    ::close(epoll_);
    ::close(listener_);
  }

  const std::uint16_t port = server::testing::freeLoopbackPort();

 private:
  struct Connection {
    int fd;
    std::string bytes;
  };

  void watch(int fd, void* tag) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = tag;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }

  static bool complete(const std::string& bytes) {
    const auto end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const auto length = bytes.find("Content-Length: ");
    const auto body = length < end ? std::strtoul(bytes.c_str() + length + 16, nullptr, 10) : 0;
    return bytes.size() - end - 4 >= body;
  }

  void run() {
    static constexpr std::string_view kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
    epoll_event events[64];
    for (;;) {
      const int count = ::epoll_wait(epoll_, events, 64, -1);
      for (int i = 0; i < count; ++i) {
        if (events[i].data.ptr == &stop_) return;
        if (events[i].data.ptr == &listener_) {
          for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
            watch(fd, new Connection{fd, {}});
          continue;
        }
        auto* connection = static_cast<Connection*>(events[i].data.ptr);
        char chunk[4096];
        const auto read = ::read(connection->fd, chunk, sizeof chunk);
        if (read > 0) connection->bytes.append(chunk, static_cast<std::size_t>(read));
        if (read > 0 && !complete(connection->bytes)) continue;
        if (read > 0) [[maybe_unused]] auto written = ::write(connection->fd, kAnswer.data(), kAnswer.size());
        ::close(connection->fd);
        delete connection;
      }
    }
  }

  int listener_ = -1;
  int epoll_ = -1;
  int stop_ = -1;
  std::thread thread_;
};

struct Load {
  std::vector<double> latencies;  // microseconds
  double seconds = 0;
  double servingCpuSeconds = 0;
};

// `clients` threads, each sending `perClient` requests one connection after
// another; the serving side's CPU is what the process spent outside them.
Load drive(std::uint16_t port, const std::string& request, int clients, int perClient) {
  std::vector<std::vector<double>> perThread(clients);
  std::vector<double> clientCpu(clients);
  std::vector<std::thread> threads;
  const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const auto start = Clock::now();
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      perThread[c].reserve(perClient);
      for (int i = 0; i < perClient; ++i) {
        const auto sent = Clock::now();
        server::testing::LoopbackClient client(port);
        client.send(request);
        if (!client.readToClose(5)) std::abort();
        perThread[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
      }
      clientCpu[c] = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    });
  }
  for (auto& thread : threads) thread.join();
  Load load;
  load.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  load.servingCpuSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
  for (double cpu : clientCpu) load.servingCpuSeconds -= cpu;
  for (auto& values : perThread) load.latencies.insert(load.latencies.end(), values.begin(), values.end());
  return load;
}

struct Totals {
  std::vector<double> latencies;
  double seconds = 0;
  double cpuSeconds = 0;

  void add(Load load) {
    latencies.insert(latencies.end(), load.latencies.begin(), load.latencies.end());
    seconds += load.seconds;
    cpuSeconds += load.servingCpuSeconds;
  }
  double rate() const { return static_cast<double>(latencies.size()) / seconds; }
  double cpuMicrosPerRequest() const { return cpuSeconds * 1e6 / static_cast<double>(latencies.size()); }
  double percentile(double share) {
    std::sort(latencies.begin(), latencies.end());
    return latencies[static_cast<std::size_t>(static_cast<double>(latencies.size() - 1) * share)];
  }
};

void HookRequests(benchmark::State& state) {
  static RunningServer server;
  static MinimalResponder responder;
  const int clients = static_cast<int>(state.range(0));
  const int perClient = 4000 / clients;
  Totals ours;
  Totals minimal;
  for (auto _ : state) {
    // Alternating runs share whatever else the machine is doing.
    Load load = drive(server.port, server.request, clients, perClient);
    state.SetIterationTime(load.seconds);
    ours.add(std::move(load));
    minimal.add(drive(responder.port, server.request, clients, perClient));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(ours.latencies.size()));
  state.counters["cpu_us_per_req"] = ours.cpuMicrosPerRequest();
  state.counters["p50_us"] = ours.percentile(0.50);
  state.counters["p99_us"] = ours.percentile(0.99);
  state.counters["minimal_req_per_s"] = minimal.rate();
  state.counters["minimal_cpu_us_per_req"] = minimal.cpuMicrosPerRequest();
  state.counters["minimal_p99_us"] = minimal.percentile(0.99);
  state.counters["rate_ratio"] = ours.rate() / minimal.rate();
}
BENCHMARK(HookRequests)
    ->ArgName("connections")
    ->Arg(4)
    ->Arg(32)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
