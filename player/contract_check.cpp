#include "player/contract_check.h"

#include <array>

#include "engine/tovix_player_ffi.h"

namespace tovix::player {

ContractCheck checkContract(std::uint32_t engineVersion, std::uint32_t expectedVersion,
                            std::span<const ChecksumPair> checksums) {
  if (engineVersion != expectedVersion) return ContractCheck::versionMismatch;
  for (const ChecksumPair& pair : checksums) {
    if (pair.engine != pair.expected) return ContractCheck::checksumMismatch;
  }
  return ContractCheck::ok;
}

ContractCheck linkedContract() {
  static const ContractCheck result = [] {
    using engine::ffi::checksum;
    const std::array checksums = {
#define TOVIX_ENGINE_CHECKSUM_PAIR(name, signature) \
  ChecksumPair{tovix_player_ffi_checksum_method_tovixengine_##name(), checksum(signature)},
        TOVIX_ENGINE_OPERATIONS(TOVIX_ENGINE_CHECKSUM_PAIR)
#undef TOVIX_ENGINE_CHECKSUM_PAIR
        ChecksumPair{tovix_player_ffi_checksum_constructor_tovixengine_new(),
                     checksum(TOVIX_ENGINE_CONSTRUCTOR_SIGNATURE)},
    };
    return checkContract(tovix_player_ffi_contract_version(), engine::ffi::kContractVersion, checksums);
  }();
  return result;
}

}  // namespace tovix::player
