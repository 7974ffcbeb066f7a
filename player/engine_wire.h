#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/engine_command.h"
#include "player/load_failure.h"

namespace tovix::player {

// The host's reading of what the engine returns. Each reader takes the whole
// buffer and throws EngineCallError when the bytes are malformed or not all
// used. Strings that are not valid UTF-8 are repaired
// (platform::validUtf8).
std::vector<EngineCommand> readCommands(std::span<const std::uint8_t> bytes);
EngineState readState(std::span<const std::uint8_t> bytes);
EngineValue readValue(std::span<const std::uint8_t> bytes);
std::optional<std::uint64_t> readWake(std::span<const std::uint8_t> bytes);
std::vector<std::string> readNames(std::span<const std::uint8_t> bytes);
LoadFailure readLoadFailure(std::span<const std::uint8_t> bytes);

}  // namespace tovix::player
