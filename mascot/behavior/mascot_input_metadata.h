#pragma once

#include <map>
#include <string>

namespace tovix::mascot {

// Free text keys that travel with a mascot input on the event bus.
using MascotInputMetadata = std::map<std::string, std::string>;

// `lower` with every key of `upper` set to the upper value.
inline MascotInputMetadata laidOver(const MascotInputMetadata& upper, MascotInputMetadata lower) {
  for (const auto& [key, value] : upper) lower[key] = value;
  return lower;
}

}  // namespace tovix::mascot
