#pragma once

#include <string>

struct sd_bus;

namespace tovix::platform {

// The pieces every sd-bus client here shares: a connection to a bus at a
// given address, and the wait of a thread that drives it.

// Connects to the bus at `address` as a client. Returns 0, or a negative errno
// with `*bus` left null.
int openSdBusClient(const std::string& address, sd_bus** bus);

// Runs every message and timeout the bus has ready. Returns 0, or a negative
// errno once the connection is lost.
int processSdBus(sd_bus* bus);

// Blocks until the eventfd `wakeFd` is signalled, or `bus` (when not null) has
// work or a due timeout, then drains `wakeFd`. False when the wait failed
// (errno tells why).
bool waitForSdBus(sd_bus* bus, int wakeFd);

}  // namespace tovix::platform
