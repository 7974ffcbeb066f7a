#pragma once

#include <stdexcept>

namespace tovix::mascot {

// Why the web service gave no usable delivery for a mascot.
class MascotDeliveryFetchError : public std::runtime_error {
 public:
  enum class Kind {
    // The config carries no delivery, or the delivery cannot be written as text.
    noDelivery,
    // The service did not serve the mascot's config.
    unavailable,
  };

  explicit MascotDeliveryFetchError(Kind kind);

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace tovix::mascot
