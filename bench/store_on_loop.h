#pragma once

// The whole store in a temporary home with the surroundings tests hand it,
// run on a main loop of another thread with the real clock. It is built and
// started on the loop, and stopped and destroyed there when this goes.

#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/main_loop.h"
#include "platform/paths.h"
#include "platform/testing/run_on.h"
#include "platform/testing/temp_folder.h"
#include "server/testing/loopback_client.h"
#include "store/app_store.h"
#include "store/testing/runtime_stand_ins.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::bench {

class StoreOnLoop {
 public:
  explicit StoreOnLoop(platform::MainLoop& loop) : loop_(loop) {}
  ~StoreOnLoop() {
    if (!store_) return;
    platform::testing::runOn(loop_, [this] { store_->stop(); });
    // What stopping set off on the background comes back to the loop before
    // the store goes.
    standIns_.background.waitUntilIdle();
    platform::testing::runOn(loop_, [this] { store_.reset(); });
  }
  StoreOnLoop(const StoreOnLoop&) = delete;
  StoreOnLoop& operator=(const StoreOnLoop&) = delete;

  // Hands out the surroundings, which stores the port in the home's
  // defaults (the program's launch does not), apart from constructing the
  // store, so that a benchmark can time construction alone.
  void prepare() {
    surroundings_.emplace(standIns_.surroundings(loop_, platform::SystemClock::shared(), paths_, panels_, port));
  }
  // Constructs the store on the loop from what `prepare()` handed out.
  void construct() {
    platform::testing::runOn(loop_, [this] { store_.emplace(std::move(*surroundings_)); });
    surroundings_.reset();
  }
  // Starts the store and returns once its server listens.
  void startServing() {
    platform::testing::runOn(loop_, [this] { store_->start(); });
    while (!platform::testing::runOn(loop_, [this] {
      return store_->server().lifecycleState() == server::LocalServer::LifecycleState::running;
    }))
      std::this_thread::yield();
  }

  const platform::testing::TempFolder& home() const { return home_; }
  const platform::Paths& paths() const { return paths_; }
  store::testing::RuntimeStandIns& standIns() { return standIns_; }

  const std::uint16_t port = server::testing::freeLoopbackPort();

 private:
  platform::MainLoop& loop_;
  platform::testing::TempFolder home_;
  platform::Paths paths_{home_.path()};
  store::testing::RuntimeStandIns standIns_;
  ui::testing::FakePanelWindowFactory panels_;
  std::optional<store::AppStore::Surroundings> surroundings_;
  std::optional<store::AppStore> store_;
};

}  // namespace tovix::bench
