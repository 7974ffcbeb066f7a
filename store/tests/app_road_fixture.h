#pragma once

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/app_store.h"
#include "store/testing/runtime_stand_ins.h"
#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"
#include "server/testing/loop_pump.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::store {

// The application's runtime as the program builds it, with what a test hands
// it instead: a temporary home, a manual main loop, in-memory secrets and a
// free loopback port. Hooks come from the real hook program.
class AppRoadFixture : public ::testing::Test {
 protected:
  struct Options {
    // The agents' requests wait for an answer from the control layer, as
    // once cards are on screen.
    bool answersInteractions = false;
    // The home's last run was signed in to an account that completed setup,
    // so the apps of the agents connected in setup run too.
    bool setupCompleted = true;
    // Lays files into the home before the runtime starts.
    std::function<void(const std::filesystem::path& home)> prepareHome;
  };
  static constexpr const char* kUserId = "road-user";

  AppRoadFixture();
  explicit AppRoadFixture(Options options);
  // Stops the runtime and lets the main loop finish what that resumed.
  ~AppRoadFixture() override;

  platform::ProcessResult hook(const std::string& source, const std::string& body);
  // The hook program running while the test drives the loop; `timeoutSeconds`
  // ends it early, as an agent that hangs up.
  std::unique_ptr<server::testing::HookSenderRun> startHook(const std::string& source, const std::string& body,
                                                            double timeoutSeconds = 20);
  // The whole answer to `method path` with `body` on the local API, with its
  // token, while the main loop runs; "-" when none came.
  std::string askLocalApi(const std::string& method, const std::string& path, const std::string& body = "");
  // Runs the main loop until `done` holds.
  template <class Done>
  bool pumpUntil(Done done, double seconds = 5.0) {
    return server::testing::pumpUntil(loop, done, seconds);
  }
  const agents::AgentSession* session(const std::string& id) const;
  // "sessions.json" as a fresh read finds it.
  std::vector<agents::AgentSession> sessionsOnDisk();

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  testing::RuntimeStandIns standIns;
  ui::testing::FakePanelWindowFactory panels;
  std::uint16_t port;
  std::optional<AppStore> runtime;
};

}  // namespace tovix::store
