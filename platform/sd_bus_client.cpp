#include "platform/sd_bus_client.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace tovix::platform {

namespace {

// The poll timeout for the bus's next due timeout: -1 for none, capped so a
// far deadline never overflows.
int pollTimeoutMillis(sd_bus* bus) {
  std::uint64_t due = 0;
  if (sd_bus_get_timeout(bus, &due) < 0 || due == UINT64_MAX) return -1;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t nowMicros = now.tv_sec * 1'000'000ull + now.tv_nsec / 1000;
  if (due <= nowMicros) return 0;
  return static_cast<int>(std::min<std::uint64_t>((due - nowMicros + 999) / 1000, 60'000));
}

}  // namespace

int openSdBusClient(const std::string& address, sd_bus** bus) {
  *bus = nullptr;
  sd_bus* opened = nullptr;
  int r = sd_bus_new(&opened);
  if (r < 0) return r;
  r = sd_bus_set_address(opened, address.c_str());
  if (r >= 0) r = sd_bus_set_bus_client(opened, 1);
  if (r >= 0) r = sd_bus_start(opened);
  if (r < 0) {
    sd_bus_unref(opened);
    return r;
  }
  *bus = opened;
  return 0;
}

int processSdBus(sd_bus* bus) {
  for (;;) {
    const int r = sd_bus_process(bus, nullptr);
    if (r <= 0) return r;
  }
}

bool waitForSdBus(sd_bus* bus, int wakeFd) {
  pollfd fds[2] = {{.fd = wakeFd, .events = POLLIN}, {.fd = -1}};
  int timeoutMillis = -1;
  if (bus) {
    fds[1] = {.fd = sd_bus_get_fd(bus), .events = static_cast<short>(sd_bus_get_events(bus))};
    timeoutMillis = pollTimeoutMillis(bus);
  }
  if (::poll(fds, 2, timeoutMillis) < 0 && errno != EINTR) return false;
  std::uint64_t count = 0;
  [[maybe_unused]] const auto drained = ::read(wakeFd, &count, sizeof count);
  return true;
}

}  // namespace tovix::platform
