#pragma once

#include <string>

namespace tovix::engine {

// Why a delivery document was not loaded: one of the fixed codes and an
// English detail.
struct Refusal {
  std::string code;
  std::string detail;

  bool operator==(const Refusal&) const = default;
};

}  // namespace tovix::engine
