#include "store/active_mascot_input_identity.h"

namespace tovix::store {

ActiveMascotInputIdentity ActiveMascotInputIdentity::of(const mascot::SavedMascot& mascot) {
  return {.listingId = mascot.listingId, .slug = mascot.templateSlug, .visibleName = mascot.name};
}

bool ActiveMascotInputIdentity::isBuiltIn() const { return listingId == kBuiltInListingId || slug == kBuiltInSlug; }

}  // namespace tovix::store
