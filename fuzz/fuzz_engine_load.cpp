// Feeds arbitrary text to the engine's document loading; an accepted graph is
// then started and driven through the wakes it asks for.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto loaded = tovix::engine::load(std::string_view(reinterpret_cast<const char*>(data), size));
  auto* engine = std::get_if<tovix::engine::Engine>(&loaded);
  if (!engine) return 0;
  engine->start(0);
  engine->fire("celebrate", true, 1);
  engine->hover(true, 2);
  for (int step = 0; step < 16; ++step) {
    const auto wake = engine->nextWake();
    if (!wake) break;
    engine->advance(*wake);
    if (const auto showing = engine->state().showing) engine->clipShown(*showing, *wake);
  }
  engine->reset(engine->state().now);
  return 0;
}
