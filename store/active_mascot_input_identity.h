#pragma once

#include <optional>
#include <string>

#include "mascot/store/saved_mascot.h"

namespace tovix::store {

// Who the active mascot is, as animation graphs and apps may react to it.
struct ActiveMascotInputIdentity {
  static constexpr const char* kBuiltInListingId = "444f32f6-0a1a-47d4-bd56-34573eaf6514";
  static constexpr const char* kBuiltInSlug = "pim";

  std::optional<std::string> listingId;
  std::optional<std::string> slug;
  // Carried for comparison only; it names no input.
  std::optional<std::string> visibleName;

  bool operator==(const ActiveMascotInputIdentity&) const = default;

  static ActiveMascotInputIdentity of(const mascot::SavedMascot& mascot);

  // Whether this is the character that ships with the program.
  bool isBuiltIn() const;
};

}  // namespace tovix::store
