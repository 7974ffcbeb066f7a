#pragma once

#include <optional>
#include <utility>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"

namespace tovix::apps {

// The presentation of a reserved surface being projected onto host elements,
// bound on this thread for exactly the duration of the projection, so that
// speech, toasts and display items made inside it can name the presentation
// that caused them.
class TovixSurfaceProjectionScope {
 public:
  TovixSurfaceProjectionScope() = delete;

  // The identity bound where the caller runs; absent outside a projection.
  static std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity();

  // Runs `operation` with `identity` bound, restoring the previous binding
  // however it ends.
  template <class Operation>
  static decltype(auto) withValue(std::optional<TovixSurfaceLifecycleIdentity> identity, Operation&& operation) {
    Binding binding(std::move(identity));
    return std::forward<Operation>(operation)();
  }

 private:
  class Binding {
   public:
    explicit Binding(std::optional<TovixSurfaceLifecycleIdentity> identity);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    std::optional<TovixSurfaceLifecycleIdentity> previous_;
  };
};

}  // namespace tovix::apps
