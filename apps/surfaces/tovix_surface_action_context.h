#pragma once

#include <optional>
#include <string>
#include <utility>

#include "apps/surface_layout/tovix_surface_identity.h"

namespace tovix::apps {

// The surface whose action is being delivered to its app.
struct TovixSurfaceActionContext {
  TovixSurfaceIdentity identity;
  // The presentation id of the surface's mounted request; none when it is not mounted.
  std::optional<std::string> presentationId;

  friend bool operator==(const TovixSurfaceActionContext&, const TovixSurfaceActionContext&) = default;
};

// The action context of the delivery running on this thread. A delivery binds
// it for its duration; an inner binding hides the outer one.
class TovixSurfaceActionScope {
 public:
  TovixSurfaceActionScope() = delete;

  // The bound context; none outside a delivery.
  static const std::optional<TovixSurfaceActionContext>& context();

  // Runs `operation` with `context` bound, restoring the previous binding however it ends.
  template <class Operation>
  static decltype(auto) withValue(TovixSurfaceActionContext context, Operation&& operation) {
    Binding binding(std::move(context));
    return std::forward<Operation>(operation)();
  }

 private:
  class Binding {
   public:
    explicit Binding(TovixSurfaceActionContext context);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    std::optional<TovixSurfaceActionContext> previous_;
  };
};

}  // namespace tovix::apps
