#include "server/plugin_routes.h"

#include "agents/hermes_event_request.h"
#include "agents/hermes_interaction_request.h"
#include "agents/open_code_event_request.h"
#include "agents/open_code_interaction_request.h"
#include "platform/json_reader.h"

namespace tovix::server {

namespace {

using Connection = std::shared_ptr<platform::HeldConnection>;

// What differs between the two plugins' event routes.
template <class Request>
struct EventRoute {
  const char* path;
  const char* plugin;  // the entry's source and client kind
  const char* badBody;
  const char* unwiredBody;
  std::function<void(const Request&)> ServerCallbacks::*callback;
  std::optional<std::string> (*hookEventName)(const Request&);
  std::optional<std::string> (*detail)(const Request&);
};

template <class Request>
struct InteractionRoute {
  const char* path;
  const char* badBody;
  ServerCallbacks::Holding<Request> ServerCallbacks::*callback;
};

// Decodes the body on the I/O thread, answering 400 with `badBody` when it
// does not decode.
template <class Request>
std::optional<Request> decodeOrRefuse(const HttpRequest& request, platform::HeldConnection& connection,
                                      const char* badBody) {
  try {
    return Request::decode(request.body);
  } catch (const platform::DecodingError&) {
    sendApiResponse(connection, "400 Bad Request", badBody);
    return std::nullopt;
  }
}

// Runs `work` on the main loop with the server's callbacks; a connection whose
// server has gone by then is closed unanswered.
template <class Work>
void onMainLoop(const PluginRoutes& routes, Connection connection, Work work) {
  routes.main.post([callbacks = routes.callbacks, connection, work = std::move(work)] {
    if (auto server = callbacks.lock())
      work(*server);
    else
      connection->close();
  });
}

template <class Request>
void addEventRoute(ApiRouter& api, const PluginRoutes& routes, EventRoute<Request> route) {
  api.add("POST", route.path, [routes, route](const HttpRequest& request, const Connection& connection) {
    auto event = decodeOrRefuse<Request>(request, *connection, route.badBody);
    if (!event) return;
    onMainLoop(routes, connection, [routes, route, event = std::move(*event), connection](ServerCallbacks& server) {
      routes.diagnostics.add({.receivedAt = routes.clock.now(),
                              .stage = "local_server_decode",
                              .hookEventName = route.hookEventName(event),
                              .source = route.plugin,
                              .assistantClientKind = route.plugin,
                              .sessionId = event.sessionId,
                              .route = route.path,
                              .status = "decoded",
                              .detail = route.detail(event)});
      const auto& callback = server.*(route.callback);
      if (!callback) {
        sendApiResponse(*connection, "503 Service Unavailable", route.unwiredBody);
        return;
      }
      callback(event);
      sendApiResponse(*connection, "202 Accepted", R"({"status":"accepted"})");
    });
  });
}

template <class Request>
void addInteractionRoute(ApiRouter& api, const PluginRoutes& routes, InteractionRoute<Request> route) {
  api.add("POST", route.path, [routes, route](const HttpRequest& request, const Connection& connection) {
    auto interaction = decodeOrRefuse<Request>(request, *connection, route.badBody);
    if (!interaction) return;
    onMainLoop(routes, connection, [route, interaction = std::move(*interaction), connection](ServerCallbacks& server) {
      const auto& callback = server.*(route.callback);
      if (!callback) {
        sendApiResponse(*connection, "503 Service Unavailable", R"({"status":"unavailable"})");
        return;
      }
      callback(interaction, connection);
    });
  });
}

std::optional<std::string> hermesHookName(const agents::HermesEventRequest& request) {
  return request.event ? request.event : request.hookEventName;
}
std::optional<std::string> openCodeHookName(const agents::OpenCodeEventRequest& request) { return request.event; }
std::optional<std::string> noDetail(const agents::HermesEventRequest&) { return std::nullopt; }
std::optional<std::string> pluginVersion(const agents::OpenCodeEventRequest& request) { return request.pluginVersion; }

}  // namespace

void PluginRoutes::addTo(ApiRouter& api) const {
  addEventRoute<agents::HermesEventRequest>(
      api, *this,
      {"/v1/hermes/events", "hermes", "Expected Hermes event payload", "Hermes bridge not wired",
       &ServerCallbacks::onHermesEventReceived, hermesHookName, noDetail});
  addEventRoute<agents::OpenCodeEventRequest>(
      api, *this,
      {"/v1/opencode/events", "opencode", "Expected OpenCode event payload", "OpenCode bridge not wired",
       &ServerCallbacks::onOpenCodeEventReceived, openCodeHookName, pluginVersion});
  addInteractionRoute<agents::HermesInteractionRequest>(
      api, *this,
      {"/v1/hermes/interactions", R"({"status":"error","error":"invalid_hermes_interaction"})",
       &ServerCallbacks::onHermesInteractionReceived});
  addInteractionRoute<agents::OpenCodeInteractionRequest>(
      api, *this,
      {"/v1/opencode/interactions", R"({"status":"error","error":"invalid_opencode_interaction"})",
       &ServerCallbacks::onOpenCodeInteractionReceived});
}

}  // namespace tovix::server
