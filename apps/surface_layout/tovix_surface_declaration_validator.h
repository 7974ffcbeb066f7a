#pragma once

#include <set>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_app_diagnostic.h"
#include "apps/surface_layout/tovix_app_surface_declaration.h"

namespace tovix::apps {

// Checks that one declared surface can be drawn and is consistent: renderer
// and registered view, a preset, numbers in range, and keyboard, Escape and
// actions that agree. Every finding is an error; none means accepted.
class TovixSurfaceDeclarationValidator {
 public:
  static constexpr double maxSurfaceSize = 760;
  static constexpr double maxOffset = 240;
  static constexpr std::size_t maxIdentifierLength = 64;

  TovixSurfaceDeclarationValidator() = delete;

  // Findings come in the order of the checks, each with field
  // "surfaces.<surfaceID>..." and `file` unchanged.
  static std::vector<TovixAppDiagnostic> validate(const std::string& surfaceID,
                                                  const TovixAppSurfaceDeclaration& declaration,
                                                  const std::set<std::string>& registeredViewIDs,
                                                  const std::string& file);
};

}  // namespace tovix::apps
