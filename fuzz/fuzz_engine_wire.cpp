// Feeds arbitrary bytes to the boundary's decoders: the first byte picks one,
// the rest is the buffer.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/wire_encoding.h"
#include "player/engine_call_error.h"
#include "player/engine_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  using namespace tovix::player;
  try {
    switch (data[0] % 7) {
      case 0: readCommands(bytes); break;
      case 1: readState(bytes); break;
      case 2: readValue(bytes); break;
      case 3: readWake(bytes); break;
      case 4: readNames(bytes); break;
      case 5: readLoadFailure(bytes); break;
      case 6: tovix::engine::decode_rolls(bytes); break;
    }
  } catch (const EngineCallError&) {
  }
  return 0;
}
