#pragma once

#include <gtest/gtest.h>

#include "app/hotkeys/shortcut_settings.h"
#include "app/hotkeys/tests/fake_keyboard_layout.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/testing/temp_folder.h"

namespace tovix::app {

// Shortcut settings over an empty settings suite of their own and a layout
// the test fills in.
class ShortcutSettingsFixture : public testing::Test {
 protected:
  platform::testing::TempFolder folder_;
  platform::ManualClock clock_;
  platform::Defaults defaults_{folder_.path() / "app.json", clock_};
  FakeKeyboardLayout layout_;
  ShortcutSettings settings_{defaults_, layout_};
};

}  // namespace tovix::app
