// Feeds arbitrary bytes to the hook body decoder, as the server's hook route
// does. An event it accepts must encode, and its encoding must decode again,
// without an exception, to the same event.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "agents/agent_event.h"
#include "platform/clock.h"
#include "platform/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tovix::agents::AgentEvent;
  static const tovix::platform::ManualClock clock;
  std::optional<AgentEvent> event;
  try {
    event.emplace(AgentEvent::decode(std::string_view(reinterpret_cast<const char*>(data), size), clock));
  } catch (const tovix::platform::DecodingError&) {
    return 0;
  }
  const AgentEvent again = AgentEvent::decode(event->encoded(), clock);
  if (again.toJson() != event->toJson()) std::abort();
  return 0;
}
