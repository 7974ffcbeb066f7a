#pragma once

#include <optional>
#include <string>

#include "server/http_request.h"

namespace tovix::server {

// The answer that refuses a request from a browser: one that carries an Origin
// header, or a Host other than 127.0.0.1 or localhost (with or without a port).
// Nothing when the request may go on; a request without Host may.
std::optional<std::string> requestRefusal(const HttpRequest& request);

}  // namespace tovix::server
