#pragma once

#include "platform/pointer_intent_source.h"

namespace tovix::platform::testing {

// Reports the presses a test makes.
class FakePointerIntentSource : public PointerIntentSource {
 public:
  void press(ScreenLocation at, int button = 1) { report({at, button}); }
};

}  // namespace tovix::platform::testing
