#pragma once

#include <any>
#include <functional>

#include "ui/geometry.h"

namespace tovix::ui {

// A laid-out view's bounds, kept in window coordinates until a parent resolves
// it into its own space.
struct Anchor {
  Rect windowBounds;
};

// A value that travels up the tree: every contribution in the subtree is folded
// into defaultValue, in drawing order, with reduce.
template <class T>
struct PreferenceKey {
  T defaultValue;
  std::function<T(T accumulated, T next)> reduce;
};

// The type-erased contribution a view makes to one key.
struct PreferenceContribution {
  const void* key = nullptr;
  std::function<std::any(const Anchor& bounds)> value;
};

}  // namespace tovix::ui
