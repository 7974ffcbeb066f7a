#pragma once

#include <cstdint>
#include <span>

namespace tovix::player {

enum class ContractCheck {
  ok = 0,
  versionMismatch = 1,
  checksumMismatch = 2,
};

struct ChecksumPair {
  std::uint16_t engine;    // what the engine library reports
  std::uint16_t expected;  // what the host was built with
};

// Compares the engine's contract version and operation checksums with the
// host's.
ContractCheck checkContract(std::uint32_t engineVersion, std::uint32_t expectedVersion,
                            std::span<const ChecksumPair> checksums);

// The check against the linked engine library, made once per process.
ContractCheck linkedContract();

}  // namespace tovix::player
