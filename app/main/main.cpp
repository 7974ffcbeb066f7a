#include "app/headless_runtime.h"
#include "app/termination_signals.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "platform/paths.h"

int main() {
  using namespace tovix;
  platform::MainLoop loop;
  app::TerminationSignals signals(loop);
  const auto paths = platform::Paths::fromProcessEnvironment();
  app::HeadlessRuntime runtime(loop, paths, platform::SystemClock::shared());
  platform::consoleLine("Tovix started");
  runtime.start();
  const int code = loop.run();
  runtime.stop();
  return code;
}
