#include "server/debug_routes.h"

#include <string>

#include "platform/json_text.h"

namespace tovix::server {

namespace {

using Connection = std::shared_ptr<platform::HeldConnection>;

// How one asking route answers once its owner replies.
template <class Record>
struct AskingRoute {
  ServerCallbacks::Asking<Record> ServerCallbacks::*callback;
  const char* unwiredBody;
  const char* fallbackBody;
  const char* (*status)(const Record&);
  std::optional<std::string> (*encodeRecord)(const Record&);
};

const char* okStatus(const SessionsSnapshotResponse&) { return "200 OK"; }
const char* okMusicStatus(const environment::MusicBenchmarkStatusSnapshot&) { return "200 OK"; }
const char* doctorStatus(const ConnectionDoctorReportResponse& response) {
  return response.status == "sent" ? "200 OK" : "500 Internal Server Error";
}

std::optional<std::string> encodeSessions(const SessionsSnapshotResponse& response) { return encode(response); }
std::optional<std::string> encodeDoctor(const ConnectionDoctorReportResponse& response) { return encode(response); }
std::optional<std::string> encodeMusic(const environment::MusicBenchmarkStatusSnapshot& snapshot) {
  auto json = environment::toJson(snapshot);
  if (!json) return std::nullopt;
  return platform::compactText(*json);
}

template <class Record>
void ask(platform::Executor& main, std::weak_ptr<ServerCallbacks> callbacks, AskingRoute<Record> route,
         Connection connection) {
  main.post([callbacks, route, connection] {
    auto server = callbacks.lock();
    if (!server) return;
    const auto& callback = (*server).*(route.callback);
    if (!callback) {
      sendApiResponse(*connection, "503 Service Unavailable", route.unwiredBody);
      return;
    }
    callback([callbacks, route, connection](Record record) {
      if (callbacks.expired()) return;
      const auto body = route.encodeRecord(record);
      sendApiResponse(*connection, route.status(record), body ? *body : std::string(route.fallbackBody));
    });
  });
}

void runCrashTest(diagnostics::CrashDiagnosticsService& crash, platform::Executor& main, const HttpRequest& request,
                  const Connection& connection) {
  if (!crash.isCrashTestEndpointEnabled()) {
    sendApiResponse(*connection, "403 Forbidden", R"({"status":"disabled","error":"crash_test_endpoint_disabled"})");
    return;
  }
  std::optional<DebugCrashTestRequest> body;
  if (!request.body.empty()) {
    body = DebugCrashTestRequest::decode(request.body);
    if (!body) {
      sendApiResponse(*connection, "400 Bad Request", R"({"status":"error","error":"invalid_json"})");
      return;
    }
  }
  std::string trigger;
  try {
    trigger = body.value_or(DebugCrashTestRequest{}).validatedTrigger("local_http_endpoint");
  } catch (const DebugCrashTestRequest::InvalidTrigger&) {
    sendApiResponse(*connection, "400 Bad Request", R"({"status":"error","error":"invalid_trigger"})");
    return;
  }
  const auto answer = encode(DebugCrashTestResponse{.trigger = trigger});
  sendApiResponse(*connection, "202 Accepted", answer ? *answer : R"({"status":"error","error":"encode_failed"})");
  main.post([&crash, trigger] { crash.triggerAnalyticsTestCrash(trigger); });
}

}  // namespace

void DebugRoutes::addTo(ApiRouter& api) const {
  auto& loop = main;
  auto weak = callbacks;
  api.add("GET", "/v1/debug/sessions", [&loop, weak](const HttpRequest&, const Connection& connection) {
    ask<SessionsSnapshotResponse>(loop, weak,
                                  {&ServerCallbacks::onSessionsSnapshotRequested, "Sessions snapshot not wired",
                                   R"({"sessions":[],"error":"encode_failed"})", okStatus, encodeSessions},
                                  connection);
  });
  api.add("GET", "/v1/debug/music-benchmark-status", [&loop, weak](const HttpRequest&, const Connection& connection) {
    ask<environment::MusicBenchmarkStatusSnapshot>(
        loop, weak,
        {&ServerCallbacks::onMusicBenchmarkStatusRequested, "Music benchmark status not wired",
         R"({"error":"encode_failed"})", okMusicStatus, encodeMusic},
        connection);
  });
  api.add("POST", "/v1/debug/connection-doctor/report",
          [&loop, weak](const HttpRequest&, const Connection& connection) {
            ask<ConnectionDoctorReportResponse>(
                loop, weak,
                {&ServerCallbacks::onConnectionDoctorReportRequested, "Connection doctor not wired",
                 R"({"status":"error","error":"encode_failed"})", doctorStatus, encodeDoctor},
                connection);
          });
  auto& crash = crashDiagnostics;
  api.add("POST", "/v1/debug/crash-test", [&loop, &crash](const HttpRequest& request, const Connection& connection) {
    // The switch lives in the app defaults, which only the main loop reads.
    loop.post([&crash, &loop, request, connection] { runCrashTest(crash, loop, request, connection); });
  });
}

}  // namespace tovix::server
