#pragma once

#include <string>
#include <string_view>

namespace tovix::agents {

// The one reply a held Hermes clarify question gets: "200 OK" with
// {"status":"answered","answer":<answer>}. Every other end of the question
// closes the connection without a reply.
std::string hermesAnsweredReply(std::string_view answer);

}  // namespace tovix::agents
