#pragma once

#include <memory>
#include <string_view>

#include "platform/held_connection.h"
#include "server/api_router.h"
#include "server/hook_route.h"
#include "server/server_callbacks.h"

namespace tovix::server {

// Answers requests on I/O threads: frames them, refuses what a browser sent,
// and hands hook and /v1 requests to their routes. It owns nothing of the
// main loop's, so the last reference may go on any thread; the server's
// callbacks are reached through a weak pointer that only the main loop locks.
class RequestDispatcher {
 public:
  RequestDispatcher(HookRoute::Dependencies hooks, const HTTPToken& apiToken, std::weak_ptr<ServerCallbacks> callbacks);

  // Set up before the first request; the routes run on I/O threads.
  ApiRouter& api() { return api_; }

  // `bytes` is a whole request, or all that arrived before the peer finished.
  void handle(std::string_view bytes, const std::shared_ptr<platform::HeldConnection>& connection);

 private:
  HookRoute hooks_;
  ApiRouter api_;
  std::weak_ptr<ServerCallbacks> callbacks_;
};

}  // namespace tovix::server
