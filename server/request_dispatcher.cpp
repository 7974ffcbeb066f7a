#include "server/request_dispatcher.h"

#include "platform/http_response.h"
#include "server/request_guard.h"

namespace tovix::server {

RequestDispatcher::RequestDispatcher(HookRoute::Dependencies hooks, const HTTPToken& apiToken,
                                     std::weak_ptr<ServerCallbacks> callbacks)
    : hooks_(hooks), api_(apiToken), callbacks_(std::move(callbacks)) {}

void RequestDispatcher::handle(std::string_view bytes, const std::shared_ptr<platform::HeldConnection>& connection) {
  const auto request = frameRequest(bytes);
  if (!request) {
    connection->sendFinal(platform::plainResponse("400 Bad Request", "Bad Request"));
    return;
  }
  if (auto refusal = requestRefusal(*request)) {
    connection->sendFinal(*refusal);
    return;
  }
  if (request->firstLine.find("GET /health") != std::string::npos) {
    connection->sendFinal(platform::plainResponse("200 OK", "ok"));
    return;
  }
  if (api_.handleIfMatching(*request, connection)) return;
  if (request->firstLine.find("POST /hook") != std::string::npos) {
    hooks_.handle(*request, connection, callbacks_);
    return;
  }
  connection->sendFinal(platform::plainResponse("404 Not Found", "Not Found"));
}

}  // namespace tovix::server
