#include "store/tests/app_road_fixture.h"

#include <thread>

#include "account/auth_service.h"
#include "account/desktop_credential_store.h"
#include "account/local_storage.h"
#include "apps/builtin/testing/agent_apps.h"
#include "agents/sessions/sessions_file.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "server/http_token.h"
#include "server/testing/loopback_client.h"

namespace tovix::store {

AppRoadFixture::AppRoadFixture() : AppRoadFixture(Options{}) {}

AppRoadFixture::AppRoadFixture(Options options) : port(server::testing::freeLoopbackPort()) {
  // Every agent is installed, so every agent app runs.
  apps::testing::installAgentPrograms(home.path());
  if (options.setupCompleted) {
    account::DesktopCredentialStore(platform::Defaults::kAppSuiteName, standIns.secrets)
        .writeActiveCredential("road-credential");
    const auto defaults = platform::Defaults::appSuite(paths, loop.clock());
    defaults->set(account::AuthService::kUserIdKey, std::string(kUserId));
    defaults->set(dashboard::DesktopSetupGate::completedVersionKey(kUserId),
                  dashboard::DesktopSetupGate::kCurrentSetupVersion);
  }
  if (options.prepareHome) options.prepareHome(home.path());
  // The fake agent programs tell a version, as the real ones do.
  standIns.processRunner.version = "1.0.0\n";
  auto surroundings = standIns.surroundings(loop, loop.clock(), paths, panels, port);
  surroundings.answersInteractions = options.answersInteractions;
  // As it ships: the hook program and the plug-ins beside `tovix`.
  surroundings.programFolder = std::filesystem::path(PROGRAM_FOLDER);
  runtime.emplace(surroundings);
  runtime->start();
  EXPECT_TRUE(
      pumpUntil([&] { return runtime->server().lifecycleState() == server::LocalServer::LifecycleState::running; }));
}

AppRoadFixture::~AppRoadFixture() {
  runtime->stop();
  // What stopping set off on the background comes back to the loop; it all
  // ends before the store goes.
  do {
    standIns.background.waitUntilIdle();
  } while (loop.runPending() > 0);
}

platform::ProcessResult AppRoadFixture::hook(const std::string& source, const std::string& body) {
  return startHook(source, body)->finish(loop);
}

std::unique_ptr<server::testing::HookSenderRun> AppRoadFixture::startHook(const std::string& source,
                                                                          const std::string& body,
                                                                          double timeoutSeconds) {
  return std::make_unique<server::testing::HookSenderRun>(HOOK_SENDER_BINARY, home.path(), source, body,
                                                          timeoutSeconds);
}

std::string AppRoadFixture::askLocalApi(const std::string& method, const std::string& path, const std::string& body) {
  const auto apiToken = server::HTTPToken(standIns.secrets, std::string(server::HTTPToken::kApiAccount)).current();
  std::string answer;
  std::thread client([&] {
    server::testing::LoopbackClient connection(port);
    connection.send(method + " " + path + " HTTP/1.1\r\nAuthorization: Bearer " + apiToken +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n\r\n" + body);
    answer = connection.readToClose(5).value_or("-");
  });
  pumpUntil([&] { return !answer.empty(); });
  client.join();
  return answer;
}

const agents::AgentSession* AppRoadFixture::session(const std::string& id) const {
  for (const auto& candidate : runtime->sessions().sessions())
    if (candidate.id == id) return &candidate;
  return nullptr;
}

}  // namespace tovix::store

namespace tovix::store {

std::vector<agents::AgentSession> AppRoadFixture::sessionsOnDisk() {
  // What the store has not written yet it writes a moment later, and at stop.
  runtime->sessions().flushSave();
  account::LocalStorage storage(paths, runtime->appDefaults(), loop.clock());
  return agents::SessionsFile(storage).load();
}


}  // namespace tovix::store
