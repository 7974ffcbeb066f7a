#include "apps/surface_layout/tovix_surface_projection_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace tovix::apps {
namespace {

TovixSurfaceLifecycleIdentity presentation(std::string id) {
  return {TovixSurfaceIdentity::slot("water", "tovix.speech"), std::move(id)};
}

TEST(TovixSurfaceProjectionScopeTest, BindsForTheOperationOnlyAndNests) {
  EXPECT_FALSE(TovixSurfaceProjectionScope::lifecycleIdentity());
  const auto seen = TovixSurfaceProjectionScope::withValue(presentation("p1"), [] {
    const auto inner = TovixSurfaceProjectionScope::withValue(presentation("p2"), [] {
      return TovixSurfaceProjectionScope::lifecycleIdentity();
    });
    EXPECT_EQ(inner, presentation("p2"));
    std::optional<TovixSurfaceLifecycleIdentity> onOtherThread = presentation("x");
    std::thread([&] { onOtherThread = TovixSurfaceProjectionScope::lifecycleIdentity(); }).join();
    EXPECT_FALSE(onOtherThread);
    return TovixSurfaceProjectionScope::lifecycleIdentity();
  });
  EXPECT_EQ(seen, presentation("p1"));
  EXPECT_FALSE(TovixSurfaceProjectionScope::lifecycleIdentity());
}

TEST(TovixSurfaceProjectionScopeTest, AThrowingOperationLeavesNoBinding) {
  const auto fail = []() -> int { throw std::runtime_error("x"); };
  EXPECT_THROW(TovixSurfaceProjectionScope::withValue(presentation("p1"), fail), std::runtime_error);
  EXPECT_FALSE(TovixSurfaceProjectionScope::lifecycleIdentity());
}

}  // namespace
}  // namespace tovix::apps
