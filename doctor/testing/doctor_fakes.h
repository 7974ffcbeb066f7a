#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "doctor/doctor_server.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"

namespace tovix::doctor::testing {

class FakeDoctorServer final : public DoctorServer {
 public:
  using State = server::LocalServer::LifecycleState;

  server::LocalServer::LifecycleState lifecycleState() const override { return state; }
  std::uint16_t port() const override { return serverPort; }
  void restart(std::uint16_t port) override {
    restarts.push_back(port);
    state = stateAfterRestart;
  }
  void writeRuntimePortFile() const override { ++portFileWrites; }

  State state = State::running;
  State stateAfterRestart = State::running;
  std::uint16_t serverPort = 45832;
  std::vector<std::uint16_t> restarts;
  mutable int portFileWrites = 0;
};

// Answers every request with `status` and `body`, or fails the transfer when
// `status` is 0. Keeps the requests.
class FakeHttpClient final : public platform::HttpClient {
 public:
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    urls.push_back(request.url);
    requests.push_back(request);
    if (status == 0) throw platform::HttpTransferError("Connection refused");
    return {.statusCode = status, .body = body};
  }
  long status = 200;
  std::string body;
  std::vector<std::string> urls;
  std::vector<platform::HttpClientRequest> requests;
};

// Runs the loop until `done`, moving its time on whenever only timers are
// left and `mayAdvance` allows it, so the doctor's pauses pass without
// waiting. Gives up after ten real seconds.
inline bool driveUntil(platform::ManualLoop& loop, const std::function<bool()>& done,
                       const std::function<bool()>& mayAdvance = [] { return true; }) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (loop.runPending() > 0) continue;
    if (loop.activeTimers() > 0 && mayAdvance()) {
      loop.advance(0.1);
    } else {
      std::this_thread::yield();
    }
  }
  return true;
}

// Writes an executable shell script.
void writeScript(const std::filesystem::path& path, const std::string& body);

}  // namespace tovix::doctor::testing
