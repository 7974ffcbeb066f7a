#include "control/interactions/terminal_fallback_transport.h"

#include <utility>

namespace tovix::control {

TerminalFallbackTransport::TerminalFallbackTransport(double maxLifetime, const platform::Clock& clock,
                                                     platform::Executor& main,
                                                     std::function<void()> openTerminalHandler)
    : openTerminalHandler_(std::move(openTerminalHandler)),
      expiresAt_(clock.now() + maxLifetime),
      clock_(clock),
      main_(main) {}

const ResponseCapabilities& TerminalFallbackTransport::capabilities() const {
  sequence_.check();
  static const ResponseCapabilities set{ResponseCapability::openTerminal};
  return set;
}

bool TerminalFallbackTransport::openTerminal() {
  sequence_.check();
  if (openTerminalHandler_) main_.post(openTerminalHandler_);
  return true;
}

void TerminalFallbackTransport::cancel() {
  sequence_.check();
  if (cancelled_) return;
  cancelled_ = true;
  for (const auto& handler : std::exchange(handlers_, {})) handler();
}

void TerminalFallbackTransport::onRemoteClose(std::function<void()> handler) {
  sequence_.check();
  if (cancelled_)
    handler();
  else
    handlers_.push_back(std::move(handler));
}

}  // namespace tovix::control
