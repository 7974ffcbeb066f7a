#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/engine.h"
#include "engine/refusal.h"
#include "engine/value.h"

namespace tovix::engine {

// The engine's results in the boundary's serialised form.
std::vector<std::uint8_t> encode_commands(const std::vector<Command>& commands);
std::vector<std::uint8_t> encode_snapshot(const Snapshot& snapshot);
std::vector<std::uint8_t> encode_value(const Value& value);
std::vector<std::uint8_t> encode_refusal(const Refusal& refusal);  // as a LoadFailure
std::vector<std::uint8_t> encode_wake(std::optional<std::uint64_t> wake);
std::vector<std::uint8_t> encode_names(const std::vector<std::string>& names);

std::vector<std::uint8_t> encode_rolls(std::span<const double> rolls);
// Nothing unless the bytes are exactly one sequence of doubles.
std::optional<std::vector<double>> decode_rolls(std::span<const std::uint8_t> bytes);

}  // namespace tovix::engine
