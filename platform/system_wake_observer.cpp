#include "platform/system_wake_observer.h"

#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/sd_bus_client.h"

namespace tovix::platform {

namespace {

constexpr const char* kDefaultSystemBus = "unix:path=/run/dbus/system_bus_socket";

void observerLog(const std::string& what, int code) {
  logLine("SystemWakeObserver", what + (code ? std::string(": ") + std::strerror(-code) : "") +
                                    "; wakes from sleep are found by the clock gap");
}

// Connects and asks for logind's sleep signal without waiting for the bus's
// answer, so the main thread never blocks on the daemon.
int connect(const std::string& address, sd_bus** bus, sd_bus_message_handler_t handler, void* userdata) {
  if (address.empty()) return -ENOENT;
  int r = openSdBusClient(address, bus);
  if (r >= 0) {
    r = sd_bus_match_signal_async(*bus, nullptr, "org.freedesktop.login1", "/org/freedesktop/login1",
                                  "org.freedesktop.login1.Manager", "PrepareForSleep", handler, nullptr, userdata);
  }
  if (r < 0 && *bus) *bus = sd_bus_flush_close_unref(*bus);
  return r;
}

}  // namespace

struct SystemWakeObserver::BusHandlers {
  static int onPrepareForSleep(sd_bus_message* message, void* userdata, sd_bus_error*) {
    int sleeping = 0;
    if (sd_bus_message_read(message, "b", &sleeping) >= 0 && !sleeping) {
      static_cast<SystemWakeObserver*>(userdata)->reportWake();
    }
    return 0;
  }
};

SystemWakeObserver::SystemWakeObserver(Dependencies dependencies, std::function<void()> onWake)
    : mainLoop_(dependencies.mainLoop),
      clocks_(std::move(dependencies.clocks)),
      state_(std::make_shared<State>(State{.onWake = std::move(onWake)})) {
  sd_bus* bus = nullptr;
  const int r = connect(dependencies.busAddress, &bus, &BusHandlers::onPrepareForSleep, this);
  if (r < 0) {
    if (dependencies.busAddress.empty()) {
      observerLog("no system bus", 0);
    } else {
      observerLog("cannot reach the system bus", r);
    }
    fallBack();
    return;
  }
  stopFd_ = FileDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!stopFd_.valid()) {
    sd_bus_flush_close_unref(bus);
    throw std::system_error(errno, std::generic_category(), "eventfd");
  }
  thread_ = std::thread([this, bus] { drive(bus); });
}

SystemWakeObserver::~SystemWakeObserver() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(stopFd_.get(), &one, sizeof one);
  thread_.join();
}

std::string SystemWakeObserver::systemBusAddress(const std::string& fromEnvironment) {
  return fromEnvironment.empty() ? kDefaultSystemBus : fromEnvironment;
}

void SystemWakeObserver::reportWake() {
  mainLoop_.post([weak = std::weak_ptr(state_)] {
    if (const auto state = weak.lock()) state->onWake();
  });
}

void SystemWakeObserver::drive(sd_bus* bus) {
  int r = 0;
  while (!stopping_ && r >= 0) {
    r = processSdBus(bus);
    if (r >= 0 && !waitForSdBus(bus, stopFd_.get())) r = -errno;
  }
  sd_bus_flush_close_unref(bus);
  if (stopping_) return;
  observerLog("lost the system bus", r);
  mainLoop_.post([this, weak = std::weak_ptr(state_)] {
    if (weak.lock()) fallBack();
  });
}

void SystemWakeObserver::fallBack() {
  state_->fallback =
      std::make_unique<ClockGapWakeDetector>(mainLoop_, clocks_, [state = state_.get()] { state->onWake(); });
}

}  // namespace tovix::platform
