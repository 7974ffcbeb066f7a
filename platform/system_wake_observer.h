#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/clock_gap_wake_detector.h"
#include "platform/executor.h"
#include "platform/file_descriptor.h"

struct sd_bus;

namespace tovix::platform {

// Calls a handler on the main loop each time the computer wakes from sleep.
// Wakes come from logind's PrepareForSleep(false) on the system bus, read on a
// thread of the observer's own; where the bus cannot be reached, or is lost,
// one log line says so and the clock gap finds them instead.
class SystemWakeObserver {
 public:
  struct Dependencies {
    Executor& mainLoop;
    // The system bus (systemBusAddress()); empty when there is none.
    std::string busAddress;
    SuspendClocks clocks = SuspendClocks::system();
  };

  SystemWakeObserver(Dependencies dependencies, std::function<void()> onWake);
  ~SystemWakeObserver();
  SystemWakeObserver(const SystemWakeObserver&) = delete;
  SystemWakeObserver& operator=(const SystemWakeObserver&) = delete;

  // The system bus address: the value of DBUS_SYSTEM_BUS_ADDRESS when it is
  // set, else the standard socket.
  static std::string systemBusAddress(const std::string& fromEnvironment);

 private:
  // Main loop only; jobs from the bus thread hold it weakly, so one that runs
  // after the observer is gone does nothing.
  struct State {
    std::function<void()> onWake;
    std::unique_ptr<ClockGapWakeDetector> fallback;
  };

  // The sd-bus handlers, which reach reportWake().
  struct BusHandlers;
  friend struct BusHandlers;

  // Bus thread.
  void reportWake();
  void drive(sd_bus* bus);
  // Main loop.
  void fallBack();

  Executor& mainLoop_;
  const SuspendClocks clocks_;
  const std::shared_ptr<State> state_;
  FileDescriptor stopFd_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace tovix::platform
