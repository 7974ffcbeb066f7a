#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "server/server_port_setting.h"
#include "server/testing/server_fixture.h"

namespace tovix::server {
namespace {

using State = LocalServer::LifecycleState;

class LocalServerLifecycle : public ::testing::Test {
 protected:
  LocalServerLifecycle()
      : capture([this](platform::LogStream stream, const std::string& line) {
          if (stream == platform::LogStream::console) console.push_back(line);
        }) {}

  // Lets every listener made so far report, and runs what that leads to.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      f.fakeListeners.settle();
      f.loop.runPending();
    }
  }
  void takeAllPorts() {
    for (std::uint16_t port = 45832; port <= 45841; ++port) f.fakeListeners.takenPorts.insert(port);
  }
  std::vector<std::uint16_t> range(std::uint16_t first, std::uint16_t last) {
    std::vector<std::uint16_t> ports;
    for (auto port = first; port <= last; ++port) ports.push_back(port);
    return ports;
  }

  std::vector<std::string> console;
  platform::LogCapture capture;
  testing::ServerFixture f;
};

TEST_F(LocalServerLifecycle, BindsTheConfiguredPortAndPublishesIt) {
  f.server->start();
  EXPECT_EQ(f.server->lifecycleState(), State::starting);
  settle();
  EXPECT_EQ(f.server->lifecycleState(), State::running);
  EXPECT_EQ(f.server->port(), 45832);
  EXPECT_EQ(f.portFiles.readPort(), 45832);
  EXPECT_TRUE(f.server->isRuntimePortFileCurrent());
  EXPECT_EQ(console.back(), "[tovix-desktop] Server listening on port 45832");
  EXPECT_FALSE(f.appDefaults->object(kServerPortKey)) << "the default port is not stored";
}

TEST_F(LocalServerLifecycle, WalksFromTheStoredPortToTheNextFreeOneAndRemembersIt) {
  f.appDefaults->set(kServerPortKey, std::int64_t{45835});
  f.server = f.makeServer();
  f.fakeListeners.takenPorts = {45835, 45836};
  f.server->start();
  settle();
  EXPECT_EQ(f.fakeListeners.triedPorts(), (std::vector<std::uint16_t>{45835, 45836, 45837}));
  EXPECT_EQ(f.server->lifecycleState(), State::running);
  EXPECT_EQ(f.appDefaults->integer(kServerPortKey), 45837);
  EXPECT_TRUE(f.fakeListeners.made[0]->cancelled);
}

TEST_F(LocalServerLifecycle, RetriesTheWholeRangeAfterFourEightAndSixteenSecondsThenGivesUp) {
  takeAllPorts();
  f.server->start();
  settle();
  EXPECT_EQ(f.fakeListeners.triedPorts(), range(45832, 45841));
  EXPECT_EQ(f.server->lifecycleState(), State::retryWaiting);
  EXPECT_EQ(console.back(), "[tovix-desktop] All ports busy - retry 1/3 in 4s...");

  for (const double delay : {4.0, 8.0, 16.0}) {
    const auto before = f.fakeListeners.made.size();
    f.loop.advance(delay - 0.01);
    EXPECT_EQ(f.fakeListeners.made.size(), before) << "retried before " << delay << " s";
    f.loop.advance(0.01);
    settle();
    EXPECT_EQ(f.fakeListeners.made.size(), before + 10);
  }
  EXPECT_EQ(f.server->lifecycleState(), State::failed);
  EXPECT_EQ(console.back(), "[tovix-desktop] Server gave up after trying ports 45832-45841 x3");
  EXPECT_TRUE(std::find(console.begin(), console.end(),
                        "[tovix-desktop] Port 45832 failed: Address already in use - trying 45833...") !=
              console.end());
  f.loop.advance(100);
  EXPECT_EQ(f.fakeListeners.made.size(), 40u) << "nothing more after giving up";
}

TEST_F(LocalServerLifecycle, StopWhileWaitingForARetryCancelsIt) {
  takeAllPorts();
  f.server->start();
  settle();
  f.server->stop();
  f.loop.advance(60);
  EXPECT_EQ(f.fakeListeners.made.size(), 10u);
  EXPECT_EQ(f.server->lifecycleState(), State::stopped);
}

TEST_F(LocalServerLifecycle, StatesOfAReplacedListenerChangeNothing) {
  f.server->start();
  settle();
  auto first = f.fakeListeners.made[0];
  f.server->restart(45840);
  settle();
  ASSERT_EQ(f.server->lifecycleState(), State::running);
  first->onState(ListenerState::failed, "stale");
  first->onState(ListenerState::cancelled, "");
  f.loop.runPending();
  EXPECT_EQ(f.server->lifecycleState(), State::running);
  EXPECT_EQ(f.server->port(), 45840);
  EXPECT_EQ(f.appDefaults->integer(kServerPortKey), 45840);
}

TEST_F(LocalServerLifecycle, CreationErrorFailsStartButOnlyMovesTheSearchOn) {
  f.fakeListeners.creationError = std::errc::too_many_files_open;
  EXPECT_THROW(f.server->start(), std::system_error);
  EXPECT_EQ(f.server->lifecycleState(), State::failed);

  f.server->start();
  f.fakeListeners.takenPorts = {45832};
  f.fakeListeners.creationError = std::nullopt;
  settle();
  EXPECT_EQ(f.server->lifecycleState(), State::running);
}

TEST_F(LocalServerLifecycle, PortFilesAreRewrittenEverySecondAndRemovedOnStop) {
  f.server->start();
  settle();
  std::filesystem::remove(f.paths.tovixHome() / "port");
  EXPECT_FALSE(f.server->isRuntimePortFileCurrent());
  f.loop.advance(1.0);
  EXPECT_TRUE(f.server->isRuntimePortFileCurrent());

  f.server->start();  // running: only rewrites the files
  EXPECT_EQ(f.fakeListeners.made.size(), 1u);

  f.server->stop();
  EXPECT_FALSE(std::filesystem::exists(f.paths.tovixHome() / "port"));
  EXPECT_FALSE(std::filesystem::exists(f.paths.tovixHome() / "port-owner"));
  f.loop.advance(5.0);
  EXPECT_FALSE(std::filesystem::exists(f.paths.tovixHome() / "port")) << "no tick after stop";
}

// A connection whose answer keeps the I/O thread that gives it until the test
// lets that thread go on.
class GatedConnection final : public platform::HeldConnection {
 public:
  bool sendFinal(std::string, std::function<void(bool)>) override {
    answering.set_value();
    mayFinish.get_future().wait();
    return true;
  }
  void close() override {}
  bool isOpen() const override { return true; }
  void watchForClose(platform::Executor&, std::function<void()>) override {}

  std::promise<void> answering;
  std::promise<void> mayFinish;
};

TEST_F(LocalServerLifecycle, TheServerIsReleasedOnTheMainLoopEvenWhileAnIoThreadAnswersForIt) {
  f.server->start();
  std::thread::id releasedOn;
  std::shared_ptr<int> mainThreadState(new int(0), [&](int* state) {
    releasedOn = std::this_thread::get_id();
    delete state;
  });
  f.server->callbacks().onSessionsSnapshotRequested = [mainThreadState](auto) {};
  mainThreadState.reset();

  auto connection = std::make_shared<GatedConnection>();
  const auto onRequest = f.fakeListeners.made.back()->onRequest;
  std::thread io([&] { onRequest(f.hookRequest(R"({"hook_event_name":"Stop"})"), connection); });
  connection->answering.get_future().wait();
  f.server.reset();
  connection->mayFinish.set_value();
  io.join();
  EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace tovix::server
