#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hook-sender/hook_reply.h"

namespace tovix::hook_sender {

struct DeliveryLimits {
  // A local server accepts at once; this only bounds a stuck backlog.
  std::chrono::milliseconds connect{1000};
  // Sending the request, and for every event but a permission request also
  // getting the reply, which the server gives at once.
  std::chrono::milliseconds exchange{5000};
};

// Sends `request` to 127.0.0.1:`port` and reads the server's reply. With
// `waitForUser` the reply may take as long as the user takes to decide; the
// connection stays open in both directions meanwhile, since the server takes
// a half-close as the agent giving up. Nothing, and the reason in `error`,
// when no complete reply arrives.
std::optional<HookReply> deliverHook(std::uint16_t port, std::string_view request, bool waitForUser,
                                     const DeliveryLimits& limits, std::string& error);

}  // namespace tovix::hook_sender
