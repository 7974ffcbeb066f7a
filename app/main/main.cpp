#include "app/termination_signals.h"
#include "platform/log.h"
#include "platform/main_loop.h"

int main() {
  using namespace tovix;
  platform::MainLoop loop;
  app::TerminationSignals signals(loop);
  platform::consoleLine("Tovix started");
  const int code = loop.run();
  return code;
}
