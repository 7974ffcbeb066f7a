#include "platform/x11_pointer_intent_source.h"

#include <gtest/gtest.h>

#include "platform/manual_loop.h"
#include "platform/testing/private_display.h"

namespace tovix::platform {
namespace {

ScreenLocation unconverted(int x, int y) { return {static_cast<double>(x), static_cast<double>(y)}; }

TEST(PlatformX11PointerIntentSource, ListensOnADisplayUntilDestroyedAndStaysQuietWithout) {
  ManualLoop loop;
  {
    X11PointerIntentSource source(loop, unconverted, ":65000");
    EXPECT_FALSE(source.isListening());
  }
  testing::PrivateDisplay display;
  if (display.name.empty()) GTEST_SKIP() << "Xvfb is not installed";
  {
    X11PointerIntentSource source(loop, unconverted, display.name);
    EXPECT_TRUE(source.isListening());
  }  // joins its listener, which would hang the test if it missed the stop
  EXPECT_FALSE(loop.hasPending());
}

}  // namespace
}  // namespace tovix::platform
