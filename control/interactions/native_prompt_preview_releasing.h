#pragma once

#include "platform/uuid.h"

namespace tovix::control {

// Hands an open interaction back to the agent's own prompt while its card
// stays as a preview.
class NativePromptPreviewReleasing {
 public:
  virtual ~NativePromptPreviewReleasing() = default;
  virtual void releaseToNativePromptPreview(const platform::Uuid& id) = 0;
};

}  // namespace tovix::control
