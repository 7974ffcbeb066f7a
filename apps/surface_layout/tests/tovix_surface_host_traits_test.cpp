#include "apps/surface_layout/tovix_surface_host_traits.h"

#include <gtest/gtest.h>

namespace tovix::apps {
namespace {

using Class = TovixSurfaceHostClass;
using Plane = TovixSurfaceHostPlane;

TEST(TovixSurfaceHostTraitsTest, TheTargetHostFollowsPlaneAttachmentAndKeyboard) {
  struct Case {
    const char* declaration;
    Plane plane;
    Class host;
    TovixSurfaceHostPointer pointer;
  };
  const Case cases[] = {
      {R"({})", Plane::beside, Class::focusedBeside, TovixSurfaceHostPointer::interactive},
      {R"({"presentation": {"preset": "notice"}})", Plane::beside, Class::followedBeside,
       TovixSurfaceHostPointer::interactive},
      {R"({"presentation": {"preset": "space", "track": "detach"}})", Plane::space, Class::space,
       TovixSurfaceHostPointer::interactive},
      {R"({"presentation": {"preset": "panel", "place": {"side": "over"}, "track": "detach"}})", Plane::overMascot,
       Class::detached, TovixSurfaceHostPointer::interactive},
      {R"({"presentation": {"preset": "decoration"}})", Plane::overMascot, Class::passiveOverMascot,
       TovixSurfaceHostPointer::none},
      {R"({"interaction": {"keyboard": "modal", "pointer": "passthrough"}, "presentation": {"preset": "decoration"}})",
       Plane::overMascot, Class::focusedOverMascot, TovixSurfaceHostPointer::none},
  };
  for (const auto& c : cases) {
    const auto traits =
        TovixSurfaceHostTraits::resolve(surfaceDeclarationFromJson(nlohmann::json::parse(c.declaration)));
    EXPECT_EQ(traits.plane, c.plane) << c.declaration;
    EXPECT_EQ(traits.targetHost, c.host) << c.declaration;
    EXPECT_EQ(traits.pointer, c.pointer) << c.declaration;
  }
}

}  // namespace
}  // namespace tovix::apps
