#pragma once

#include <memory>

#include "agents/connectors/hermes_source.h"
#include "agents/connectors/open_code_source.h"
#include "server/local_server.h"

namespace tovix::server {

// The Hermes and OpenCode plug-ins' routes of `server`, as their agent
// sources attach to them. Once the server is gone they do nothing.
agents::HermesSource::Intake hermesIntake(std::weak_ptr<LocalServer> server);
agents::OpenCodeSource::Intake openCodeIntake(std::weak_ptr<LocalServer> server);

}  // namespace tovix::server
