#include "mascot/media/mascot_delivery_fetch_error.h"

namespace tovix::mascot {

MascotDeliveryFetchError::MascotDeliveryFetchError(Kind kind)
    : std::runtime_error(kind == Kind::noDelivery ? "the mascot's config carries no delivery"
                                                  : "the web service did not serve the mascot's config"),
      kind_(kind) {}

}  // namespace tovix::mascot
