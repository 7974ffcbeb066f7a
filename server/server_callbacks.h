#pragma once

#include <functional>
#include <memory>

#include "agents/agent_event.h"
#include "agents/hermes_event_request.h"
#include "agents/hermes_interaction_request.h"
#include "agents/open_code_event_request.h"
#include "agents/open_code_interaction_request.h"
#include "environment/music_benchmark_status_snapshot.h"
#include "platform/held_connection.h"
#include "server/debug_records.h"

namespace tovix::server {

// Where requests leave the server. All are set, read and called on the main
// loop; the two hook callbacks are set before the server starts. An empty /v1
// callback makes its route answer 503.
struct ServerCallbacks {
  template <class Record>
  using Asking = std::function<void(std::function<void(Record)> reply)>;
  template <class Request>
  using Holding = std::function<void(const Request&, std::shared_ptr<platform::HeldConnection>)>;

  std::function<void(const agents::AgentEvent&)> onEventReceived;
  std::function<void(const agents::AgentEvent&, std::shared_ptr<platform::HeldConnection>)> onPermissionRequest;

  Asking<ConnectionDoctorReportResponse> onConnectionDoctorReportRequested;
  Asking<SessionsSnapshotResponse> onSessionsSnapshotRequested;
  Asking<environment::MusicBenchmarkStatusSnapshot> onMusicBenchmarkStatusRequested;

  std::function<void(const agents::HermesEventRequest&)> onHermesEventReceived;
  Holding<agents::HermesInteractionRequest> onHermesInteractionReceived;
  std::function<void(const agents::OpenCodeEventRequest&)> onOpenCodeEventReceived;
  Holding<agents::OpenCodeInteractionRequest> onOpenCodeInteractionReceived;
};

}  // namespace tovix::server
