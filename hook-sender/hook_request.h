#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovix::hook_sender {

// The complete HTTP/1.1 request that delivers `body` to the hook route of the
// server at 127.0.0.1:`port`, authorised with `token`.
std::string hookRequest(std::string_view body, std::uint16_t port, std::string_view token);

}  // namespace tovix::hook_sender
